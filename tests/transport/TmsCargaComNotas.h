#pragma once
// Loads handed to the transport-management simulator with their NF-e bound, as a shipper does it:
// each order added to the load (the last one closing it), an NF-e file sent and its token bound to
// the order. The simulator then issues one CT-e per order and one MDF-e per load.
#include "TmsNotas.h"
#include "TmsSimulator.h"
#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"
#include "transport/tms/INFe.h"
#include "transport/tms/TransporteTMS.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace tmsteste {

// A load of the given number with that many orders, closed, each order with its own NF-e (numbered
// on from notas) bound through the invoice service; preenche, when given, fills each order (from 1)
// before it is sent.
inline void cargaComNotas(TmsSimulator &s, tms::TTransporteTMS &transporte, const QString &carga, int pedidos, int &notas,
                          const std::function<void(int, tms::cargas::CargaIntegracao2 &)> &preenche = {})
{
    auto cargas = tms::cargas::GetICargas(false, s.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
    auto nfe = tms::nfe::GetINFe(false, s.serviceUrl() + QStringLiteral("/NFe.svc"), transporte.NovoHTTPRIO());
    for (int i = 1; i <= pedidos; ++i) {
        tms::cargas::CargaIntegracao2 c;
        c.setNumeroCarga(carga);
        c.setNumeroPedidoEmbarcador(carga + QLatin1Char('-') + QString::number(i));
        c.setFecharCargaAutomaticamente(i == pedidos);
        if (preenche)
            preenche(i, c);
        const auto r = cargas->AdicionarCarga(&c);
        ASSERT_TRUE(r && r->Objeto());
        ASSERT_EQ(r->CodigoMensagem(), 200);
        const auto token = nfe->EnviarArquivoXMLNFe(tmsnotas::arquivoNFe(++notas));
        ASSERT_TRUE(token);
        ASSERT_EQ(token->CodigoMensagem(), 200);
        tms::nfe::Protocolos4 p;
        p.setprotocoloIntegracaoCarga(r->Objeto()->protocoloIntegracaoCarga());
        p.setprotocoloIntegracaoPedido(r->Objeto()->protocoloIntegracaoPedido());
        tms::nfe::TokenNF2 t;
        t.setToken(token->Objeto());
        t.setTipoNotaFiscalIntegrada(tms::nfe::TipoNotaFiscalIntegrada::Faturamento);
        ASSERT_EQ(nfe->IntegrarNotasFiscais(&p, {&t})->CodigoMensagem(), 200);
    }
}

// A fixture of the services' tests: the simulator, the workflow's transport (the last one made
// kept in rio), the settings in a folder of its own, and the loads handed to the simulator.
class Servicos : public ::testing::Test {
protected:
    void SetUp() override { sys::setSettingsFile(dir.filePath(QStringLiteral("novra.ini"))); }
    void TearDown() override { sys::setSettingsFile(QString()); }

    // A closed load with that many orders, each with its NF-e: one CT-e per order, then its MDF-e.
    void cargaComNotas(TmsSimulator &s, const QString &carga, int pedidos) { tmsteste::cargaComNotas(s, transporte, carga, pedidos, notas); }
    void cargaComNotas(const QString &carga, int pedidos) { cargaComNotas(sim, carga, pedidos); }

    QTemporaryDir dir;
    TmsSimulator sim;
    tms::TTransporteTMS transporte{TmsSimulator::defaultToken()};
    std::shared_ptr<soap::THTTPRIO> rio;
    int notas = 0;
};

}  // namespace tmsteste
