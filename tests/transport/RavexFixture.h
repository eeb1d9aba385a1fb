#pragma once
// What the Ravex suites share: the provider's simulator with the installation's account, the
// console's API 30 with the resources a suite names, company 1 on layout "X", and the
// workspace's on-screen log and the requests the simulator received.
#include "ModuleFixture.h"
#include "MonitoramentoSimulator.h"

#include "sys/Settings.h"
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_IntegracaoPedidosRoteirizacao.h"
#include "vcl/ComCtrls.h"

#include <QRegularExpression>

#include <memory>
#include <utility>
#include <vector>

// The host's routing screen as the chains see it: its focused order and vehicle, its default freight.
class TelaRoteirizacao : public TF_IntegracaoPedidosRoteirizacao {
public:
    double pedido = 0, veiculo = 0;
    QString tipoCliente;
    QString frete = QStringLiteral("1");
    double SEQUENCIAL_PEDIDO() const override { return pedido; }
    QString DESCRICAO_TIPO_CLIENTE() const override { return tipoCliente; }
    double CODIGO() const override { return veiculo; }
    QString FRETE_PADRAO() const override { return frete; }
};

class RavexFixture : public ModuleFixture {
protected:
    using Sim = MonitoramentoSimulator;
    std::unique_ptr<Sim> sim = std::make_unique<Sim>(Sim::Provedor::Ravex);
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> tela;

    // The account, the console's API with the token's resource and these, and the company's parameters.
    void configuraRavex(const std::vector<std::pair<const char *, const char *>> &recursos)
    {
        sim->conta(QString(), QStringLiteral("conta-ravex"), QStringLiteral("senha-ravex"));
        sys::setSetting(QStringLiteral("integracao/basic_sem_tls"), QStringLiteral("Ravex Teste"));
        sys::setSetting(QStringLiteral("monitoramento/ravex_usuario"), QStringLiteral("conta-ravex"));
        sys::setSetting(QStringLiteral("monitoramento/ravex_senha"), QStringLiteral("senha-ravex"));
        insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_API"), {{"ID_INTEGRACAO_API", 30}, {"NOME", "Ravex Teste"}, {"URL", sim->url()},
                                                                {"USUARIO", "console"}, {"SENHA", "console-senha"}});
        int id = 300;
        insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_RECURSO"), {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 30},
                                                                    {"NOME_RECURSO", "Authenticate"}, {"STORED_PROCEDURE", "/auth/token"}});
        for (const auto &recurso : recursos)
            insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_RECURSO"), {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 30},
                                                                        {"NOME_RECURSO", recurso.first}, {"STORED_PROCEDURE", recurso.second}});
        host("DELETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        insereLinha(QStringLiteral("NOVRA_VEN.PARAMETROS"), {{"CODIGO_EMPRESA", 1}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1}, {"LAYOUT_INTEGRACAO", "X"},
                                                            {"ID_API_RAVEX", 30}, {"ID_EMPRESA_RAVEX", 77}, {"ID_EMBARCADOR_RAVEX", 88}});
    }
    void TearDown() override
    {
        tela.reset();
        ModuleFixture::TearDown();
    }

    QStringList linhas() const { return tela->memoRetorno->Lines(); }
    QString todas() const { return linhas().join(QLatin1Char('\n')); }
    QColor corDe(const QString &texto) const
    {
        const int i = linhas().indexOf(texto);
        return i < 0 ? QColor() : tela->memoRetorno->LineColor(i);
    }
    // The requests of a method whose path matches, from the desde-th request received on.
    std::vector<Sim::Received> pedidos(const QString &metodo, const QString &padrao, size_t desde = 0) const
    {
        const QRegularExpression r(QStringLiteral("^") + padrao + QStringLiteral("$"));
        std::vector<Sim::Received> v;
        const auto todos = sim->received();
        for (size_t i = desde; i < todos.size(); ++i)
            if (todos[i].method == metodo && r.match(todos[i].path).hasMatch())
                v.push_back(todos[i]);
        return v;
    }
};
