// The multi-CT-e workspace on fixture load lists: its header and grid for each integration state,
// the selection commands, the log, and its connection to the transport-management simulator
// (endpoints, token, acceptance ranges, the integration log, the settings check and the load
// situation refresh).
#include "ModuleFixture.h"
#include "TmsGolden.h"
#include "ScriptedModal.h"
#include "TmsSimulator.h"

#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"
#include "transport/multicte/U_MultiCTe.h"
#include "transport/multicte/U_MultiCTeMotivoCancelamento.h"
#include "OnePagePdf.h"
#include "TmsNotas.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/TempFiles.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/IMDFe.h"
#include "transport/tms/INFe.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>

using namespace multicte;

namespace {

// The smallest file the invoice service takes for an NF-e: its key in infNFe's Id.
const QByteArray kArquivoNFe("<NFe><infNFe Id=\"NFe35261211222333000181550010000000011000000017\"/></NFe>");

const QStringList kRecursos = {"AdicionarCarga",      "EnviarArquivoXMLNFe",          "IntegrarNotasFiscais",
                               "BuscarCTesPorCarga",  "BuscarMDFesPorCarga",          "SolicitarCancelamentoDaCarga",
                               "ConsultarDetalhesCancelamentoDaCarga"};

class MultiCTe : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        sys::setSettingsFile(dir.filePath(QStringLiteral("novra.ini")));
        sys::setSetting(QStringLiteral("tms/http_loopback"), true);
        host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_INTEGRACAO_MULTI_CTE, ID_INTEGRACAO_API_MULTI_CTE, "
             "CODIGO_FILIAL_INTEG_MULTI_CTE) VALUES (1, 1, 70, '12')");
        host("INSERT INTO NOVRA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, TOKEN) VALUES (70, 'MultiCTe TMS', :u, :t)",
             {{"u", sim.serviceUrl()}, {"t", TmsSimulator::defaultToken()}});
        for (int i = 0; i < kRecursos.size(); ++i)
            host("INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (:i, 70, :n)",
                 {{"i", 701 + i}, {"n", kRecursos[i]}});
        host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (3, 'Transportes Teste')");
        host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (500, 1500, 'Mercado Um')");
        host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'Venda')");
        romaneio(100);
    }
    void TearDown() override
    {
        delete F_MultiCTe;
        sys::setSettingsFile(QString());
        ModuleFixture::TearDown();
    }

    void romaneio(int seq)
    {
        host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, UF_PLACA, SEQUENCIAL_TRANSPORTADORA) "
             "VALUES (:r, 1, 'ABC 1D23', 'TO', 3)",
             {{"r", seq}});
    }
    // A note of a load list with its order (numbered after the note).
    void nota(int id, int numero, const QString &situacao, int romaneio = 100, int pedido = 0)
    {
        if (pedido == 0) {
            pedido = id;
            host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO) "
                 "VALUES (:p, :n, :r, 1, 1)",
                 {{"p", pedido}, {"n", pedido + 1000}, {"r", romaneio}});
        }
        host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, ID_ENTIDADE_DEST, NOME_DEST) "
             "VALUES (:i, :s, 1, :n, '1', 'NFE', 500, 'Mercado Um')",
             {{"i", id}, {"s", situacao}, {"n", numero}});
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) "
             "VALUES (:i, :i, 1, :r, :p)",
             {{"i", id}, {"r", romaneio}, {"p", pedido}});
    }
    void integracao(int id, int romaneio, const QVariant &situacaoCarga, const QVariant &cancelamento, int protocolo, const QVariant &mdfe = QVariant())
    {
        host("INSERT INTO NOVRA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO, SITUACAO_CARGA_MULTICTE, "
             "SITUACAO_CANCELAMENTO, MDFE_SITUACAO, MDFE_NUMERO, MDFE_SERIE) VALUES (:i, :r, :p, :s, :c, :m, 312, 1)",
             {{"i", id}, {"r", romaneio}, {"p", protocolo}, {"s", situacaoCarga}, {"c", cancelamento}, {"m", mdfe}});
    }
    void item(int id, int romaneio, int pedido, int integrado, int protocoloCarga, const QVariant &cte = QVariant())
    {
        host("INSERT INTO NOVRA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, PROTOCOLO_INTEGRACAO_CARGA, "
             "CTE_SITUACAO, CTE_NUMERO) VALUES (:i, :r, :p, :g, :c, :s, :n)",
             {{"i", id}, {"r", romaneio}, {"p", pedido}, {"g", integrado}, {"c", protocoloCarga}, {"s", cte}, {"n", cte.isNull() ? QVariant() : QVariant(id + 900)}});
    }

    TF_MultiCTe *abre(double romaneio = 100)
    {
        delete F_MultiCTe;
        F_MultiCTe = CreateForm<TF_MultiCTe>();
        F_MultiCTe->FSequencialRomaneio = romaneio;
        F_MultiCTe->FormShow();
        return F_MultiCTe;
    }
    static QString campo(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome))->AsString(); }
    // The grid's column of a field, as shown.
    static QStringList coluna(TF_MultiCTe *f, const char *nome)
    {
        QStringList v;
        const int c = f->cxGridNotasFiscaisView->ColumnIndex(QString::fromLatin1(nome));
        for (int r = 0; r < f->cxGridNotasFiscaisView->ViewRowCount(); ++r)
            v << f->cxGridNotasFiscaisView->ViewCellText(r, c);
        return v;
    }
    static QList<int> marcas(TF_MultiCTe *f)
    {
        QList<int> v;
        const int sel = f->Q_NotasFiscais->FieldByName(QStringLiteral("SEL"))->Index();
        for (int r = 0; r < f->Q_NotasFiscais->rowCount(); ++r)
            v << f->Q_NotasFiscais->rowValue(r, sel).toInt();
        return v;
    }
    // The load of number `carga` added to the simulator, closed with its last order: its protocol.
    int cargaNoSimulador(const QString &carga, int pedidos)
    {
        tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
        auto s = tms::cargas::GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO());
        int protocolo = 0;
        for (int i = 1; i <= pedidos; ++i) {
            tms::cargas::CargaIntegracao2 c;
            c.setNumeroCarga(carga);
            c.setNumeroPedidoEmbarcador(QString::number(i));
            c.setFecharCargaAutomaticamente(i == pedidos);
            protocolo = s->AdicionarCarga(&c)->Objeto()->protocoloIntegracaoCarga();
        }
        return protocolo;
    }
    int logs(const QString &extra = QString())
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG") + extra).toInt();
    }

    TmsSimulator sim;
    QTemporaryDir dir;
};

TEST_F(MultiCTe, AnswersAreJudgedByTheirOperationsRange)
{
    // Expected from the ranges: 200-299 and 500; 0-299 and 500; 0-299; 200-299.
    const std::vector<OperacaoTMS> ops = {OperacaoTMS::AdicionarCarga, OperacaoTMS::IntegrarNotasFiscais, OperacaoTMS::EnviarArquivoXMLNFe,
                                          OperacaoTMS::BuscarCTesPorCarga, OperacaoTMS::BuscarMDFesPorCarga, OperacaoTMS::BuscarSituacaoCarga,
                                          OperacaoTMS::SolicitarCancelamentoDaCarga, OperacaoTMS::ConsultarDetalhesCancelamentoDaCarga};
    struct Faixa {
        int de, ate;
        bool quinhentos;
    };
    const std::vector<Faixa> faixas = {{200, 299, true}, {200, 299, true}, {0, 299, true}, {0, 299, false},
                                       {0, 299, false},  {0, 299, false},  {200, 299, false}, {200, 299, false}};
    for (size_t o = 0; o < ops.size(); ++o) {
        for (int codigo : {-1, 0, 199, 200, 299, 300, 400, 500}) {
            const bool esperado = (codigo >= faixas[o].de && codigo <= faixas[o].ate) || (codigo == 500 && faixas[o].quinhentos);
            // The code alone decides: the answer's Status flag does not take part.
            for (bool status : {true, false})
                EXPECT_EQ(RetornoAceito(ops[o], RetornoTMS{true, codigo, status, QString()}), esperado)
                    << NomeOperacao(ops[o]).toStdString() << " " << codigo << " Status " << status;
        }
        // An absent code reads 0, as the answer's integer gives it: accepted where 0 is in the range.
        EXPECT_EQ(RetornoAceito(ops[o], RetornoTMS{false, 0, false, QString()}), faixas[o].de == 0) << NomeOperacao(ops[o]).toStdString();
    }
    EXPECT_EQ(TextoRecusa(RetornoTMS{true, 401, false, QStringLiteral("Token de integração inválido.")}),
              QStringLiteral("Código Retorno: 401 Mensagem: Token de integração inválido."));
}

TEST_F(MultiCTe, TheSettingsCheckRefusesEachMissingSettingBeforeAnyCall)
{
    nota(1, 21001, QStringLiteral("A"));
    struct Caso {
        const char *sql;
        QString erro;
    };
    const std::vector<Caso> casos = {
        {"UPDATE NOVRA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = 0", QStringLiteral("Processo abortado! É necessário configurar a API de Integração Multi CTe.")},
        {"UPDATE NOVRA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = NULL", QStringLiteral("Processo abortado! É necessário configurar a API de Integração Multi CTe.")},
        {"UPDATE NOVRA_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = '0'",
         QStringLiteral("Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe.")},
        {"UPDATE NOVRA_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = NULL",
         QStringLiteral("Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe.")},
        {"UPDATE NOVRA_MAT.INTEGRACAO_API SET TOKEN = NULL",
         QStringLiteral("Processo abortado! É necessário configurar o Token de Integração Multi CTe na API MultiCTe TMS.")},
        // The address itself is not checked here.
        {"UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = NULL", QString()},
    };
    for (const Caso &c : casos) {
        host("UPDATE NOVRA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = 70, CODIGO_FILIAL_INTEG_MULTI_CTE = '12'");
        host("UPDATE NOVRA_MAT.INTEGRACAO_API SET TOKEN = :t, URL = :u", {{"t", TmsSimulator::defaultToken()}, {"u", sim.serviceUrl()}});
        host(QString::fromLatin1(c.sql));
        TF_MultiCTe *f = abre();
        QString erro;
        try {
            f->ValidaConfiguracaoAPI();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(erro, c.erro) << c.sql;
        EXPECT_EQ(f->reLog->Lines().first(), QStringLiteral("Iniciando Validação das configurações da API."));
        if (c.erro.isEmpty())
            EXPECT_EQ(f->reLog->Lines().last(), QStringLiteral("Validação das configurações da API concluído."));
        else
            EXPECT_EQ(f->reLog->LineCount(), 1);
    }
    EXPECT_TRUE(sim.calls().empty());
    // An empty address fails at the call, as a transport error.
    TF_MultiCTe *f = abre();
    EXPECT_EQ(f->RetornaURLServico(tsCargas), QStringLiteral("/Cargas.svc"));
    EXPECT_ANY_THROW(f->ChamaServico(tsCargas, &tms::cargas::GetICargas, [](tms::cargas::ICargas &s) {
        tms::cargas::Protocolos4 p;
        return s.BuscarSituacaoCarga(&p);
    }));
}

TEST_F(MultiCTe, EachServiceKindIsCalledAtItsEndpointWithTheToken)
{
    nota(1, 21001, QStringLiteral("A"));
    TF_MultiCTe *f = abre();
    const QString base = sim.serviceUrl();
    EXPECT_EQ(f->RetornaURLServico(tsCargas), base + QStringLiteral("/Cargas.svc"));
    EXPECT_EQ(f->RetornaURLServico(tsNFe), base + QStringLiteral("/NFe.svc"));
    EXPECT_EQ(f->RetornaURLServico(tsCTe), base + QStringLiteral("/CTe.svc"));
    EXPECT_EQ(f->RetornaURLServico(tsMDFe), base + QStringLiteral("/MDFe.svc"));

    std::atomic<int> comCursor{0};
    sim.onCall([&](const TmsSimulator::Call &) { comCursor += QApplication::overrideCursor() != nullptr ? 1 : 0; });
    const int protocolo = cargaNoSimulador(QStringLiteral("100"), 1);
    const int antes = int(sim.calls().size());
    comCursor = 0;
    f->AtualizaSituacaoCarga(protocolo);
    EXPECT_EQ(f->ChamaServico(tsNFe, &tms::nfe::GetINFe, [](tms::nfe::INFe &s) { return s.EnviarArquivoXMLNFe(kArquivoNFe); })->CodigoMensagem(), 200);
    EXPECT_EQ(f->ChamaServico(tsCTe, &tms::cte::GetICTe, [](tms::cte::ICTe &s) { return s.BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(0, 10); })
                  ->CodigoMensagem(),
              200);
    // No MDF-e covers the key "1": the service's refusal, a normal reply.
    EXPECT_EQ(f->ChamaServico(tsMDFe, &tms::mdfe::GetIMDFe, [](tms::mdfe::IMDFe &s) { return s.SolicitarEncerramentoMDFePorChaveCTe(QStringLiteral("1")); })
                  ->CodigoMensagem(),
              300);
    const std::vector<TmsSimulator::Call> calls = sim.calls();
    ASSERT_EQ(int(calls.size()), antes + 4);
    const QStringList servicos = {"Cargas", "NFe", "CTe", "MDFe"};
    for (int i = 0; i < 4; ++i) {
        const TmsSimulator::Call &c = calls[size_t(antes + i)];
        EXPECT_EQ(c.service, servicos[i]);
        EXPECT_EQ(c.version, QStringLiteral("1.2"));
        EXPECT_EQ(c.token, TmsSimulator::defaultToken());
        EXPECT_TRUE(c.body.contains("<Token xmlns=\"Token\">" + TmsSimulator::defaultToken().toUtf8() + "</Token>")) << c.body.toStdString();
    }
    // Every call ran under the wait cursor, and none is left behind.
    EXPECT_EQ(comCursor.load(), 4);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The situation request is the golden one (only protocoloIntegracaoCarga, 5001); the copy
    // kept for the log has the token blanked.
    ASSERT_EQ(protocolo, 5001);
    EXPECT_EQ(QString::fromUtf8(calls[size_t(antes)].body), golden(QStringLiteral("cargas_buscar_situacao_carga.xml")));
    EXPECT_FALSE(f->FXMLRequest().contains(TmsSimulator::defaultToken()));
    EXPECT_TRUE(f->FXMLRequest().contains(QStringLiteral("<Token xmlns=\"Token\"></Token>")));
    EXPECT_TRUE(f->FXMLResponse().contains(QStringLiteral("SolicitarEncerramentoMDFePorChaveCTeResult")));

    // The request hook gives every Produto and Motorista its contract's namespace.
    QByteArray pedido("<SOAP-ENV:Token>x</SOAP-ENV:Token><Produto><a/></Produto><Produto/><Motorista><b/></Motorista><Motorista>");
    f->httpRioBeforeExecute(QStringLiteral("AdicionarCarga"), pedido);
    EXPECT_EQ(pedido.count("<Produto xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido\">"), 1);
    EXPECT_EQ(pedido.count("<Motorista xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\">"), 2);
    EXPECT_TRUE(pedido.startsWith("<Token xmlns=\"Token\">x</Token>"));
    EXPECT_TRUE(f->FXMLRequest().startsWith(QStringLiteral("<Token xmlns=\"Token\"></Token><Produto xmlns=")));
}

TEST_F(MultiCTe, AnAddressThatIsNotHttpsIsWarnedAboutAndStillCalled)
{
    struct Caso {
        QString url;
        bool loopbackPermitido;
        bool semAviso;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("https://tms.exemplo.com.br/ZAZ.WebService/Cargas.svc"), false, true},
        {QStringLiteral("http://tms.exemplo.com.br/ZAZ.WebService/Cargas.svc"), true, false},
        {QStringLiteral("http://127.0.0.1:8080/ZAZ.WebService/Cargas.svc"), true, true},
        {QStringLiteral("http://localhost:8080/ZAZ.WebService/Cargas.svc"), true, true},
        {QStringLiteral("http://127.0.0.1:8080/ZAZ.WebService/Cargas.svc"), false, false},
        {QStringLiteral("http://127.0.0.1.exemplo.com/ZAZ.WebService/Cargas.svc"), true, false},
        {QStringLiteral("ftp://127.0.0.1/Cargas.svc"), true, false},
    };
    for (const Caso &c : casos) {
        sys::setSetting(QStringLiteral("tms/http_loopback"), c.loopbackPermitido);
        const QString aviso = AvisoEndereco(c.url);
        EXPECT_EQ(aviso.isEmpty(), c.semAviso) << c.url.toStdString();
        if (!c.semAviso)
            EXPECT_EQ(aviso, QStringLiteral("Atenção! O endereço do TMS (%1) não usa https://: o token de integração segue sem criptografia.").arg(c.url));
    }
    // The simulator on loopback without the setting: the call goes, the log warns once.
    sys::setSetting(QStringLiteral("tms/http_loopback"), false);
    nota(1, 21001, QStringLiteral("A"));
    TF_MultiCTe *f = abre();
    for (int i = 0; i < 2; ++i)
        f->ChamaServico(tsNFe, &tms::nfe::GetINFe, [](tms::nfe::INFe &s) { return s.EnviarArquivoXMLNFe(QByteArray("x")); });
    EXPECT_EQ(sim.calls().size(), 2u);
    EXPECT_EQ(f->reLog->Lines().count(AvisoEndereco(f->RetornaURLServico(tsNFe))), 1);
    EXPECT_EQ(f->reLog->LineColor(f->reLog->Lines().indexOf(AvisoEndereco(f->RetornaURLServico(tsNFe)))), QColor(0xFF, 0, 0));
    sys::setSetting(QStringLiteral("tms/http_loopback"), true);
}

TEST_F(MultiCTe, TheIntegrationLogKeepsOnePendingRowPerKeyUntilItIsAccepted)
{
    nota(1, 21001, QStringLiteral("A"));
    TF_MultiCTe *f = abre();
    // A refused fetch: a pending row, then the error with code and message.
    sim.expectToken(QStringLiteral("outro"));
    const auto recusado = f->ChamaServico(tsNFe, &tms::nfe::GetINFe, [](tms::nfe::INFe &s) { return s.EnviarArquivoXMLNFe(QByteArray("x")); });
    QString erro;
    for (int vez = 0; vez < 2; ++vez) {
        try {
            f->ConfereRetorno(OperacaoTMS::EnviarArquivoXMLNFe, QStringLiteral("1"), QStringLiteral("aceito"),
                              QStringLiteral("EnviarArquivoXMLNFe: Romaneio(100) Nota Fiscal(21001)"), LeRetorno(*recusado));
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    EXPECT_EQ(erro, QStringLiteral("Código Retorno: 401 Mensagem: Token de integração inválido."));
    ASSERT_EQ(logs(), 1);
    const auto linha = host("SELECT ID_INTEGRACAO_RECURSO, IDENTIFICADOR, SITUACAO, RESOLVE_INTEGRACAO, MENSAGEM_RETORNO, JSON_ENVIO, "
                            "JSON_RETORNO, CHAVE, CAMPO1, ID_RESOLVE_INTEGRACAO, DATA_CRIACAO_LOG, TIMESTAMP_LOG FROM NOVRA_MAT.INTEGRACAO_LOG")
                          .result.rows.at(0);
    EXPECT_EQ(linha[0].toInt(), 702);
    // The identifier is kept whole (longer than the column's former 30 characters).
    EXPECT_EQ(linha[1].toString(), QStringLiteral("EnviarArquivoXMLNFe: Romaneio(100) Nota Fiscal(21001)"));
    EXPECT_EQ(linha[2].toString(), QStringLiteral("Integração Pendente"));
    EXPECT_EQ(linha[3].toInt(), 1);
    EXPECT_EQ(linha[4].toString(), QStringLiteral("401 - Token de integração inválido."));
    // The request as sent, its token element empty; the answer as received.
    EXPECT_TRUE(linha[5].toString().contains(QStringLiteral("<Token xmlns=\"Token\"></Token>"))) << linha[5].toString().toStdString();
    EXPECT_TRUE(linha[5].toString().contains(QStringLiteral("EnviarArquivoXMLNFe")));
    EXPECT_FALSE(linha[5].toString().contains(TmsSimulator::defaultToken()));
    EXPECT_FALSE(linha[5].toString().contains(QStringLiteral(">outro<")));
    EXPECT_TRUE(linha[6].toString().contains(QStringLiteral("Token de integração inválido.")));
    EXPECT_EQ(linha[7].toString(), QStringLiteral("1"));
    EXPECT_TRUE(linha[8].isNull());
    EXPECT_TRUE(linha[9].isNull());
    EXPECT_FALSE(linha[10].isNull());
    EXPECT_FALSE(linha[11].isNull());

    // Accepted on the same key: the one row is concluded; an empty message stands as success.
    sim.expectToken(TmsSimulator::defaultToken());
    const auto aceito = f->ChamaServico(tsNFe, &tms::nfe::GetINFe, [](tms::nfe::INFe &s) { return s.EnviarArquivoXMLNFe(kArquivoNFe); });
    f->ConfereRetorno(OperacaoTMS::EnviarArquivoXMLNFe, QStringLiteral("1"), QStringLiteral("EnviarArquivoXMLNFe: Romaneio(100) Nota Fiscal(21001)"),
                      QStringLiteral("recusado"), LeRetorno(*aceito));
    ASSERT_EQ(logs(), 1);
    EXPECT_EQ(logs(" WHERE RESOLVE_INTEGRACAO = 0 AND SITUACAO = 'Integração Concluída' AND MENSAGEM_RETORNO = '200 - Integração realizada com sucesso!'"), 1);
    EXPECT_EQ(f->reLog->LineCount(), 0);

    // A later acceptance on another key is a row of its own; a fetch keeps no answer.
    f->ConfereRetorno(OperacaoTMS::BuscarCTesPorCarga, QStringLiteral("100"), QStringLiteral("BuscarCTesPorCarga: Romaneio(100) Protocolo Integracao (5001)"),
                      QStringLiteral("x"), RetornoTMS{true, 200, true, QStringLiteral("3 CT-e")});
    EXPECT_EQ(hostScalar("SELECT JSON_RETORNO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE CHAVE = '100'").toString(), QStringLiteral(" "));
    EXPECT_EQ(hostScalar("SELECT MENSAGEM_RETORNO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE CHAVE = '100'").toString(), QStringLiteral("200 - 3 CT-e"));
    // The situation refresh and a 500 to the NF-e file are not logged; 500 to the file stands.
    f->ConfereRetorno(OperacaoTMS::BuscarSituacaoCarga, QStringLiteral("200"), QString(), QString(), RetornoTMS{true, 200, true, QString()});
    f->ConfereRetorno(OperacaoTMS::EnviarArquivoXMLNFe, QStringLiteral("300"), QString(), QString(), RetornoTMS{true, 500, false, QStringLiteral("já enviado")});
    EXPECT_EQ(logs(), 2);
    // An absent code reads 0: a refusal of AdicionarCarga (200-299 and 500), logged under 0.
    EXPECT_THROW(f->ConfereRetorno(OperacaoTMS::AdicionarCarga, QStringLiteral("1"), QString(), QStringLiteral("Adicionar Cargar: Romaneio(100) Nota Fiscal (21001) )"),
                                   RetornoTMS{false, 0, true, QStringLiteral("sem código")}),
                 Exception);
    EXPECT_EQ(logs(" WHERE ID_INTEGRACAO_RECURSO = 701 AND RESOLVE_INTEGRACAO = 1 AND MENSAGEM_RETORNO = '0 - sem código'"), 1);
}

TEST_F(MultiCTe, AMissingResourceLogsInRedAndTheCallsOwnResultStands)
{
    nota(1, 21001, QStringLiteral("A"));
    host("DELETE FROM NOVRA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'IntegrarNotasFiscais'");
    TF_MultiCTe *f = abre();
    EXPECT_NO_THROW(f->ConfereRetorno(OperacaoTMS::IntegrarNotasFiscais, QStringLiteral("1100"), QStringLiteral("ok"), QStringLiteral("x"),
                                      RetornoTMS{true, 200, true, QString()}));
    ASSERT_EQ(f->reLog->LineCount(), 2);
    EXPECT_EQ(f->reLog->Lines()[0], QStringLiteral(" "));
    EXPECT_EQ(f->reLog->LineColor(0), QColor(0, 0, 0));
    EXPECT_EQ(f->reLog->Lines()[1], QStringLiteral("Erro na Geração do Log. (\r\nNão foi possível gerar log do recurso:IntegrarNotasFiscais. "
                                                   "Verifique se está cadastrado no Console de Integração.\r\n)"));
    EXPECT_EQ(f->reLog->LineColor(1), QColor(0xFF, 0, 0));
    EXPECT_EQ(logs(), 0);
    // A refusal still raises its own error.
    EXPECT_THROW(f->ConfereRetorno(OperacaoTMS::IntegrarNotasFiscais, QStringLiteral("1100"), QString(), QStringLiteral("x"),
                                   RetornoTMS{true, 400, false, QStringLiteral("Pedido inválido.")}),
                 Exception);
    EXPECT_EQ(f->reLog->LineCount(), 4);
}

TEST_F(MultiCTe, ALoadListNeverSentWaitsForItsSending)
{
    nota(1, 21002, QStringLiteral("A"));
    nota(2, 21001, QStringLiteral("P"));
    TF_MultiCTe *f = abre();
    EXPECT_EQ(f->Caption(), QStringLiteral("Multi CTe"));
    EXPECT_EQ(f->lblRomaneio->text(), QStringLiteral("100"));
    EXPECT_EQ(f->lblTransportador->text(), QStringLiteral("3 - Transportes Teste"));
    EXPECT_EQ(f->lblPlaca->text(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(f->lblSituacaoCarga->text(), QStringLiteral("Aguardando Envio"));
    EXPECT_EQ(f->lblMDFeSituacao->text(), QStringLiteral("Não Emitido"));
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Envia"));
    EXPECT_FALSE(f->btnResolveNFe->isEnabled());
    EXPECT_FALSE(f->btnCancelaNFe->isEnabled());
    EXPECT_FALSE(f->btnVisualizaCTe->isEnabled());
    EXPECT_FALSE(f->btnVisualizaMDFe->isEnabled());

    // The grid: two bands, the notes by number, SEL ticked for the notes in process or entry.
    auto &v = *f->cxGridNotasFiscaisView;
    ASSERT_EQ(v.Bands.size(), 2u);
    EXPECT_EQ(v.Bands[0].Caption, QStringLiteral("Notas Fiscais Emitidas"));
    EXPECT_EQ(v.Bands[1].Caption, QStringLiteral("MultiCTe"));
    QStringList shown, band1;
    for (int c : v.ColumnsInBandOrder(true)) {
        shown << v.Columns[size_t(c)].Caption;
        if (v.Position(c).BandIndex == 1)
            band1 << v.Columns[size_t(c)].FieldName;
    }
    EXPECT_EQ(shown, QStringList({"Mod.", "Esp", "Série", "Documento", "Situação", "Destinatário", "Razão Social", "Pedido", "Integrado", "", "CTe",
                                  "Situação CTe"}));
    EXPECT_EQ(band1, QStringList({"CTE_INTEGRADO", "SEL", "CTE_NUMERO", "DESCRICAO_CTE_SITUACAO"}));
    const TcxGridDBColumn &sel = v.Columns[size_t(v.ColumnIndex(QStringLiteral("SEL")))];
    EXPECT_TRUE(sel.CheckBox && sel.Editing);
    for (const TcxGridDBColumn &c : v.Columns)
        EXPECT_TRUE(c.FieldName == QLatin1String("SEL") || !c.Editing) << c.FieldName.toStdString();
    EXPECT_EQ(coluna(f, "NUMERO_DOCUMENTO"), QStringList({"21001", "21002"}));
    EXPECT_EQ(coluna(f, "CTE_INTEGRADO"), QStringList({"NÃO", "NÃO"}));
    EXPECT_EQ(coluna(f, "CODIGO_ENTIDADE_DEST"), QStringList({"1500", "1500"}));
    EXPECT_EQ(marcas(f), QList<int>({1, 0}));
    EXPECT_EQ(f->QuantidadeSelecionados(), 1);
    EXPECT_EQ(campo(f->Q_NotasFiscais, "TOTAL_NAO_INTEGRADO"), QStringLiteral("2"));
}

TEST_F(MultiCTe, ASentLoadListShowsItsSituationAndFollowsItsDocuments)
{
    nota(1, 21001, QStringLiteral("A"));
    nota(2, 21002, QStringLiteral("A"));
    integracao(1, 100, QStringLiteral("AgNFe"), QVariant(), 5001);
    item(1, 100, 1, 1, 5001, QStringLiteral("A"));
    item(2, 100, 2, 0, 5001, QStringLiteral("R"));
    TF_MultiCTe *f = abre();
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
    EXPECT_TRUE(f->btnResolveNFe->isEnabled());
    EXPECT_TRUE(f->btnCancelaNFe->isEnabled());
    EXPECT_EQ(coluna(f, "CTE_INTEGRADO"), QStringList({"SIM", "NÃO"}));
    EXPECT_EQ(coluna(f, "DESCRICAO_CTE_SITUACAO"), QStringList({"Autorizada", "Rejeitada"}));
    EXPECT_EQ(campo(f->Q_NotasFiscais, "TOTAL_NAO_INTEGRADO"), QStringLiteral("1"));
    // The CT-e buttons follow the first row after every reload, not the row moved to.
    EXPECT_TRUE(f->btnVisualizaCTe->isEnabled());
    EXPECT_TRUE(f->btnImprimeCTe->isEnabled());
    f->Q_NotasFiscais->Last();
    f->B_LocalizaClick(nullptr);
    EXPECT_TRUE(f->btnVisualizaCTe->isEnabled());
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_SITUACAO = 'A' WHERE ID_ITEM_MULTICTE = 2");
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_SITUACAO = 'C' WHERE ID_ITEM_MULTICTE = 1");
    f->B_LocalizaClick(nullptr);
    EXPECT_FALSE(f->btnVisualizaCTe->isEnabled());
    EXPECT_FALSE(f->btnImprimeCTe->isEnabled());

    // Every stored situation and its text; an unknown name waits for its sending.
    const std::vector<std::pair<QString, QString>> situacoes = {
        {"NaLogistica", "Na Logística"},
        {"CalculoFrete", "Cálculo de Frete"},
        {"AgTransportador", "Aguardando Transportador"},
        {"AgNFe", "Aguardando NFe"},
        {"PendeciaDocumentos", "Pendência de Documentos"},
        {"AgImpressaoDocumentos", "Aguardando Impressão dos Documentos"},
        {"ProntoTransporte", "Pronto para Transporte"},
        {"EmTransporte", "Em Transporte"},
        {"LiberadoPagamento", "Liberado para Pagamento"},
        {"Encerrada", "Encerrada"},
        {"Cancelada", "Cancelada"},
        {"AgIntegracao", "Aguardando Integração"},
        {"EmTransbordo", "Em Transbordo"},
        {"Anulada", "Anulada"},
        {"Todas", "Todas"},
        {"PermiteCTeManual", "Permite CTe Manual"},
        {"Nova", "Nova"},
        {"SituacaoNova", "Aguardando Envio"},
    };
    for (const auto &[nome, texto] : situacoes) {
        host("UPDATE NOVRA_VEN.ROMANEIO_MULTICTE SET SITUACAO_CARGA_MULTICTE = :s", {{"s", nome}});
        f->B_LocalizaClick(nullptr);
        EXPECT_EQ(f->lblSituacaoCarga->text(), texto) << nome.toStdString();
        EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
    }
    // The MDF-e texts; its buttons follow an authorised manifest.
    const std::vector<std::pair<QVariant, QString>> mdfe = {{"D", "Digitação"}, {"A", "Autorizada"}, {"G", "Denegada"},    {"C", "Cancelada"},
                                                            {"E", "Encerrada"}, {"P", "Processamento"}, {"X", "Não Emitido"}, {QVariant(), "Não Emitido"}};
    for (const auto &[letra, texto] : mdfe) {
        host("UPDATE NOVRA_VEN.ROMANEIO_MULTICTE SET MDFE_SITUACAO = :s", {{"s", letra}});
        f->B_LocalizaClick(nullptr);
        EXPECT_EQ(f->lblMDFeSituacao->text(), texto) << letra.toString().toStdString();
        EXPECT_EQ(f->btnVisualizaMDFe->isEnabled(), letra == QVariant("A"));
        EXPECT_EQ(f->btnImprimeMDFe->isEnabled(), letra == QVariant("A"));
    }
    EXPECT_EQ(f->lblMDFeNumero->text(), QStringLiteral("312 - 1"));
}

TEST_F(MultiCTe, CancelledIntegrationRowsAreLeftOut)
{
    nota(1, 21001, QStringLiteral("A"));
    // Only a cancelled row: the header still shows, waiting for a new sending.
    integracao(1, 100, QStringLiteral("Cancelada"), QStringLiteral("C"), 5001);
    item(1, 100, 1, 1, 5001, QStringLiteral("A"));
    TF_MultiCTe *f = abre();
    EXPECT_EQ(f->lblRomaneio->text(), QStringLiteral("100"));
    EXPECT_EQ(f->lblSituacaoCarga->text(), QStringLiteral("Aguardando Envio"));
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Envia"));
    EXPECT_FALSE(f->btnResolveNFe->isEnabled());
    EXPECT_EQ(coluna(f, "CTE_INTEGRADO"), QStringList({"NÃO"}));
    EXPECT_EQ(coluna(f, "CTE_NUMERO"), QStringList({""}));
    f->Q_RomaneioMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(100);
    f->Q_RomaneioMultiCTe->Open();
    EXPECT_TRUE(f->Q_RomaneioMultiCTe->IsEmpty());
    f->Q_RomaneioMultiCTe->Close();

    // A newer live row: it is the one shown, with its order's row.
    integracao(2, 100, QStringLiteral("AgNFe"), QVariant(), 5002);
    item(2, 100, 1, 0, 5002);
    f->B_LocalizaClick(nullptr);
    EXPECT_EQ(f->lblSituacaoCarga->text(), QStringLiteral("Aguardando NFe"));
    EXPECT_EQ(campo(f->Q_Romaneio, "ID_ROMANEIO_MULTICTE"), QStringLiteral("2"));
    EXPECT_EQ(campo(f->Q_NotasFiscais, "ID_ITEM_MULTICTE"), QStringLiteral("2"));
    f->Q_ItemMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(100);
    f->Q_ItemMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(1);
    f->Q_ItemMultiCTe->Open();
    EXPECT_EQ(f->Q_ItemMultiCTe->RecordCount(), 1);
    EXPECT_EQ(campo(f->Q_ItemMultiCTe, "ID_ITEM_MULTICTE"), QStringLiteral("2"));
}

TEST_F(MultiCTe, ARedeliveredOrderShowsOnlyOnItsRedeliveryLoadList)
{
    // Order 1 went on load list 100, was integrated there, and is redelivered on load list 101.
    romaneio(101);
    nota(1, 21001, QStringLiteral("A"));
    integracao(1, 100, QStringLiteral("Encerrada"), QVariant(), 5001);
    item(1, 100, 1, 1, 5001, QStringLiteral("A"));
    host("UPDATE NOVRA_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 1");
    nota(2, 21050, QStringLiteral("A"), 101, 1);
    host("INSERT INTO NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) "
         "VALUES (1, 1, 101, 'P')");
    TF_MultiCTe *f = abre(101);
    EXPECT_TRUE(f->Q_NotasFiscais->IsEmpty());  // its redelivery is not closed yet
    host("UPDATE NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS SET SITUACAO = 'F'");
    f->B_LocalizaClick(nullptr);
    // Shown on 101 without the row integrated on 100, so its new NF-e can be sent.
    EXPECT_EQ(coluna(f, "NUMERO_DOCUMENTO"), QStringList({"21050"}));
    EXPECT_EQ(coluna(f, "CTE_INTEGRADO"), QStringList({"NÃO"}));
    EXPECT_TRUE(f->Q_NotasFiscais->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->IsNull());
    EXPECT_EQ(f->lblSituacaoCarga->text(), QStringLiteral("Aguardando Envio"));
}

TEST_F(MultiCTe, SelectingAllOfMoreThanFiftyNotesAsksForTheFirstFifty)
{
    // 51 notes: the 3rd is authorised, the 51st in entry (its query value ticked), the rest in process.
    for (int i = 1; i <= 51; ++i)
        nota(i, 30000 + i, i == 3 ? QStringLiteral("A") : i == 51 ? QStringLiteral("D") : QStringLiteral("P"));
    TF_MultiCTe *f = abre();
    ASSERT_EQ(f->cxGridNotasFiscaisView->ViewRowCount(), 51);
    f->b_DesmarcarTodos->Click();
    EXPECT_EQ(f->QuantidadeSelecionados(), 0);

    dialogs->expect(IDNO);
    f->b_SelecionarTodos->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"));
    EXPECT_EQ(f->QuantidadeSelecionados(), 51);

    dialogs->expect(IDYES);
    f->b_SelecionarTodos->Click();
    // The first 50 ticked; the 51st keeps its query value (in entry: ticked).
    EXPECT_EQ(marcas(f), QList<int>(51, 1));
    EXPECT_EQ(f->QuantidadeSelecionados(), 51);
    // With the 51st authorised it is unticked.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'T' WHERE ID_NOTA_FISCAL = 51");
    dialogs->expect(IDYES);
    f->b_SelecionarTodos->Click();
    EXPECT_EQ(marcas(f).last(), 0);
    EXPECT_EQ(f->QuantidadeSelecionados(), 50);

    // Inverting twice gives the selection back.
    const QList<int> antes = marcas(f);
    f->b_InverterSelecao->Click();
    QList<int> invertido;
    for (int m : antes)
        invertido << (m == 1 ? 0 : 1);
    EXPECT_EQ(marcas(f), invertido);
    f->b_InverterSelecao->Click();
    EXPECT_EQ(marcas(f), antes);
    // Fifty or fewer rows: no question.
    const size_t perguntas = dialogs->shown.size();
    host("DELETE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 51");
    f->b_SelecionarTodos->Click();
    EXPECT_EQ(dialogs->shown.size(), perguntas);
    EXPECT_EQ(f->QuantidadeSelecionados(), 50);
}

TEST_F(MultiCTe, TheLogWritesColouredLines)
{
    nota(1, 21001, QStringLiteral("A"));
    TF_MultiCTe *f = abre();
    f->exibirLog(QStringLiteral("Passo"), TF_MultiCTe::corPasso());
    f->exibirLog(QStringLiteral("Sucesso"), TF_MultiCTe::corSucesso());
    f->exibirLog(QStringLiteral(" "), TF_MultiCTe::corPasso());
    f->exibirLog(QStringLiteral("Erro"), TF_MultiCTe::corErro());
    EXPECT_EQ(f->reLog->Lines(), QStringList({"Passo", "Sucesso", " ", "Erro"}));
    EXPECT_EQ(f->reLog->LineColor(0), QColor(0, 0, 0));
    EXPECT_EQ(f->reLog->LineColor(1), QColor(0, 0x80, 0));
    EXPECT_EQ(f->reLog->LineColor(3), QColor(0xFF, 0, 0));
    EXPECT_EQ(QList<bool>({f->reLog->LineBold(0), f->reLog->LineBold(1), f->reLog->LineBold(2), f->reLog->LineBold(3)}),
              QList<bool>({false, true, false, true}));
}

TEST_F(MultiCTe, TheSituationRefreshStoresTheLoadsStateAndIsSilentOnFailure)
{
    nota(1, 21001, QStringLiteral("A"));
    const int protocolo = cargaNoSimulador(QStringLiteral("100"), 2);  // closed: AgNFe
    TF_MultiCTe *f = abre();
    // No live row: one is appended with its key and the load list.
    f->AtualizaSituacaoCarga(protocolo);
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_ROMANEIO || ':' || SITUACAO_CARGA_MULTICTE FROM NOVRA_VEN.ROMANEIO_MULTICTE"), QStringLiteral("100:AgNFe"));
    EXPECT_GT(hostScalar("SELECT ID_ROMANEIO_MULTICTE FROM NOVRA_VEN.ROMANEIO_MULTICTE").toInt(), 0);
    f->B_LocalizaClick(nullptr);
    EXPECT_EQ(f->lblSituacaoCarga->text(), QStringLiteral("Aguardando NFe"));
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));

    // The live row is edited in place; a cancelled row is left alone.
    host("UPDATE NOVRA_VEN.ROMANEIO_MULTICTE SET SITUACAO_CARGA_MULTICTE = 'Nova', PROTOCOLO_INTEGRACAO = :p", {{"p", protocolo}});
    integracao(900, 100, QStringLiteral("Cancelada"), QStringLiteral("C"), 4999);
    f->AtualizaSituacaoCarga(protocolo);
    EXPECT_EQ(hostList("SELECT SITUACAO_CARGA_MULTICTE FROM NOVRA_VEN.ROMANEIO_MULTICTE ORDER BY ID_ROMANEIO_MULTICTE"), QStringLiteral("AgNFe,Cancelada"));

    // Failures change nothing and raise nothing: no such load, a refused token, a fault, no server.
    host("UPDATE NOVRA_VEN.ROMANEIO_MULTICTE SET SITUACAO_CARGA_MULTICTE = 'Nova' WHERE ID_ROMANEIO_MULTICTE <> 900");
    EXPECT_NO_THROW(f->AtualizaSituacaoCarga(9999));
    sim.expectToken(QStringLiteral("outro"));
    EXPECT_NO_THROW(f->AtualizaSituacaoCarga(protocolo));
    sim.expectToken(TmsSimulator::defaultToken());
    sim.fault(QStringLiteral("Falha interna."));
    EXPECT_NO_THROW(f->AtualizaSituacaoCarga(protocolo));
    sim.fault(QString());
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:1/ZAZ.WebService'");
    f->Q_DadosAPI->Close();
    EXPECT_NO_THROW(f->AtualizaSituacaoCarga(protocolo));
    EXPECT_EQ(hostList("SELECT SITUACAO_CARGA_MULTICTE FROM NOVRA_VEN.ROMANEIO_MULTICTE ORDER BY ID_ROMANEIO_MULTICTE"), QStringLiteral("Nova,Cancelada"));
    EXPECT_EQ(f->reLog->LineCount(), 0);
    EXPECT_EQ(logs(), 0);
}

TEST_F(MultiCTe, ACommandLocksTheButtonsWritesItsErrorAndRefreshesTheLoad)
{
    nota(1, 21001, QStringLiteral("A"));
    const int protocolo = cargaNoSimulador(QStringLiteral("100"), 1);
    integracao(1, 100, QStringLiteral("Nova"), QVariant(), protocolo);
    TF_MultiCTe *f = abre();
    bool travados = false;
    f->ExecutaComando([&] {
        travados = !f->btnEnviarNFe->isEnabled() && !f->btnResolveNFe->isEnabled() && !f->B_Localiza->isEnabled()
                   && !f->b_SelecionarTodos->isEnabled();
        // A click while it runs does nothing.
        bool segundo = false;
        f->ExecutaComando([&] { segundo = true; });
        EXPECT_FALSE(segundo);
        throw Exception(QStringLiteral("Código Retorno: 400 Mensagem: Carga fechada."));
    });
    EXPECT_TRUE(travados);
    EXPECT_EQ(f->reLog->Lines().last(), QStringLiteral("Código Retorno: 400 Mensagem: Carga fechada."));
    EXPECT_EQ(f->reLog->LineColor(f->reLog->LineCount() - 1), QColor(0xFF, 0, 0));
    EXPECT_TRUE(f->btnEnviarNFe->isEnabled());
    EXPECT_TRUE(f->btnResolveNFe->isEnabled());
    EXPECT_TRUE(f->B_Localiza->isEnabled());
    EXPECT_FALSE(f->btnVisualizaCTe->isEnabled());
    EXPECT_EQ(f->lblSituacaoCarga->text(), QStringLiteral("Aguardando NFe"));
}

// The load list 100 as the load request reads it: the company, the carrier with its entity, the
// driver, the operation type, the tractor registered as equipment, and notes whose recipient and
// items are filled.
class MultiCTeEnvio : public MultiCTe {
protected:
    void SetUp() override
    {
        MultiCTe::SetUp();
        host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (91001, 'Palmas', 'TO', 1721000)");
        host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (91002, 'Gurupi', 'TO', 1709500)");
        host("INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('77001-002', 'Quadra 104 Norte', 91001)");
        host("INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('77405-070', 'Avenida Goiás', 91002)");
        if (hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toInt() == 0)
            host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'x')");
        host("UPDATE NOVRA_FIS.EMPRESA SET CGC = '11222333000181', ENDERECO = 'Rodovia TO-050', NUMERO = 'km 12', BAIRRO = 'Distrito Industrial', "
             "CEP = '77001-002', FONE = '6332150000', NOME_FANTASIA = 'Frigorífico Teste', RAZAO_SOCIAL = 'Frigorífico Teste Ltda', "
             "TIPO_PESSOA = 'J', INSCRICAO_ESTADUAL = '29.111.222-3' WHERE CODIGO_EMPRESA = 1");
        host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CNPJ_CPF, ENDERECO, NUMERO, BAIRRO, CEP, "
             "INSCRICAO_ESTADUAL, TIPO_ENTIDADE, TELEFONE) VALUES (600, 1600, 'Transportes Teste', 'Rio Tocantins', '44555666000199', "
             "'Avenida JK', '900', 'Setor Central', '77405-070', '29.555.666-1', 'J', '6333120000')");
        host("UPDATE NOVRA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 600, CGC = '44555666000199', RNTC = '12345678', LIBERACAO_PAGAMENTO = 1 "
             "WHERE SEQUENCIAL_TRANSPORTADORA = 3");
        host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CNPJ_CPF) VALUES (700, 1700, 'José Motorista', '12345678909')");
        host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (70, 70, 'José Motorista', 700)");
        host("INSERT INTO NOVRA_VEN.TIPO_OPERACAO_TRANSP (ID_TIPO_OPERACAO_TRANSP, CODIGO_INTEGRACAO_MULTICTE, DESCRICAO) "
             "VALUES (4, 'VENDA-FRIG', 'Venda frigorificada')");
        host("UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 70, ID_TIPO_OPERACAO_TRANSP = 4, TIPO_TRANSPORTE = 'PR', KM_INICIAL = 1000, "
             "KM_FINAL = 1330.5 WHERE SEQUENCIAL_ROMANEIO = 100");
        host("INSERT INTO NOVRA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (7, 'Cavalo 6x2')");
        host("INSERT INTO NOVRA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (8, 'Carreta 3 eixos')");
        host("INSERT INTO NOVRA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (9, 'Carreta 2 eixos')");
        equipamento(1, "ABC-1D23", 7, "03", "02", 27000);
        host("INSERT INTO NOVRA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'Resfriado')");
        host("INSERT INTO NOVRA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (2, 'Congelado')");
        host("INSERT INTO NOVRA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, DESCRICAO) VALUES (1, 2, 'Carnes bovinas')");
        produto(1, 101, "Traseiro bovino", 1);
        produto(2, 102, "Costela congelada", 2);
        produto(3, 103, "Miúdos", 0);
    }
    void equipamento(int codigo, const char *placa, int tipo, const char *rodado, const char *carroceria, int capacidade)
    {
        host("INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_TIPO, NUMERO_PLACA, UF_PLACA, CAPACIDADE_CARGA, "
             "TIPO_RODADO, TIPO_CARROCERIA, RENAVAM, RNTRC) VALUES (:c, 'Equipamento', :t, :p, 'TO', :k, :r, :b, :v, '87654321')",
             {{"c", codigo}, {"t", tipo}, {"p", QString::fromUtf8(placa)}, {"k", capacidade}, {"r", QString::fromUtf8(rodado)},
              {"b", QString::fromUtf8(carroceria)}, {"v", QStringLiteral("0098765432%1").arg(codigo)}});
    }
    void produto(int id, int codigo, const char *descricao, int conservacao)
    {
        host("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO, PESO_LIQUIDO, PESO_BRUTO) "
             "VALUES (:i, :c, :d, 1, 2, 1, 1.025)",
             {{"i", id}, {"c", 5000 + id}, {"d", QString::fromUtf8(descricao)}});
        host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL, ID_TIPO_CONSERVACAO) VALUES (:i, :c, :d, :i, :t)",
             {{"i", id}, {"c", codigo}, {"d", QString::fromUtf8(descricao)}, {"t", conservacao ? QVariant(conservacao) : QVariant()}});
    }
    // An authorised note (or in `situacao`) with its recipient, weights, delivery order and items
    // of the products given (codes 101 to 103).
    void notaCompleta(int id, int numero, const QList<int> &produtos = {101}, const QString &situacao = QStringLiteral("A"))
    {
        nota(id, numero, situacao);
        host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '05888777000120', TIPO_DEST = 'J', INSCRICAO_ESTADUAL_DEST = '29.045.112-0', "
             "LOGRADOURO_DEST = ' Rua das Palmeiras ', NUMERO_DEST = '100', BAIRRO_DEST = 'Centro', CEP_DEST = '77001-000', "
             "CODIGO_MUNICIPIO_DEST = '1721000', MUNICIPIO_DEST = 'Palmas', PESO_BRUTO = 1250.75, PESO_LIQUIDO = 1200.5 WHERE ID_NOTA_FISCAL = :i",
             {{"i", id}});
        host("UPDATE NOVRA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :o WHERE SEQUENCIAL_PEDIDO = :i", {{"i", id}, {"o", id}});
        int n = 0;
        for (int codigo : produtos) {
            ++n;
            host("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, UNIDADE, QUANTIDADE, "
                 "VALOR_UNITARIO) VALUES (:k, :i, :n, :c, :d, 'KG', 1200.5, 22.35)",
                 {{"k", id * 10 + n}, {"i", id}, {"n", n}, {"c", QString::number(codigo)}, {"d", QStringLiteral("Produto %1").arg(codigo)}});
        }
    }
    // The bodies of the calls of an operation the simulator received, in order.
    QList<QByteArray> corpos(const char *operacao)
    {
        QList<QByteArray> v;
        for (const TmsSimulator::Call &c : sim.calls())
            if (c.operation == QLatin1String(operacao))
                v << c.body;
        return v;
    }
    // An order added to the simulator's load of that number, as another sending would have.
    int adicionaNoSimulador(const QString &numero, int pedido, bool fecha)
    {
        tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
        tms::cargas::CargaIntegracao2 c;
        c.setNumeroCarga(numero);
        c.setNumeroPedidoEmbarcador(QString::number(pedido));
        c.setFecharCargaAutomaticamente(fecha);
        const auto r = tms::cargas::GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO())->AdicionarCarga(&c);
        return r->Objeto() ? r->Objeto()->protocoloIntegracaoCarga() : -r->CodigoMensagem();
    }
    // The AdicionarCarga requests the simulator received, in order.
    std::vector<QDomElement> pedidosRecebidos()
    {
        std::vector<QDomElement> v;
        for (const TmsSimulator::Call &c : sim.calls())
            if (c.operation == QLatin1String("AdicionarCarga")) {
                QDomDocument d;
                d.setContent(c.body, true);
                m_docs.push_back(d);
                v.push_back(filho(d.documentElement(), {"Body", "AdicionarCarga", "cargaIntegracao"}));
            }
        return v;
    }
    // The element down a path of local names (null when one is missing).
    static QDomElement filho(QDomElement e, const QStringList &caminho)
    {
        for (const QString &nome : caminho) {
            QDomElement achado;
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                if (c.localName() == nome) {
                    achado = c;
                    break;
                }
            e = achado;
            if (e.isNull())
                break;
        }
        return e;
    }
    static QString valor(const QDomElement &e, const QStringList &caminho) { return filho(e, caminho).text(); }
    static QStringList filhos(const QDomElement &e) // the local names of the children, in order
    {
        QStringList v;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            v << c.localName();
        return v;
    }
    QStringList logLinhas(TF_MultiCTe *f) { return f->reLog->Lines(); }
    std::vector<QDomDocument> m_docs;
};

TEST_F(MultiCTeEnvio, ANoteNotAuthorisedStopsTheSendingBeforeAnyCall)
{
    notaCompleta(1, 21001);
    notaCompleta(2, 21002);
    // The note's situation text, as the NF-e situation routine writes it.
    const std::vector<std::pair<const char *, QString>> situacoes = {
        {"P", "Em Processamento"}, {"V", ""}, {"I", "Inutilizada"}, {"D", "Em Digitação"}};
    for (const auto &[letra, descricao] : situacoes) {
        host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = :s WHERE ID_NOTA_FISCAL = 2", {{"s", QString::fromLatin1(letra)}});
        TF_MultiCTe *f = abre();
        f->btnEnviarNFe->Click();
        EXPECT_EQ(logLinhas(f), QStringList({"Iniciando Validação das configurações da API.", "Validação das configurações da API concluído.",
                                             "Iniciando o Envio da Carga.", "Realizando validação da situação das NFe(s).", " ",
                                             "Erro no envio da Carga. (\r\nExiste(m) Nota(s) com a situação \"" + descricao
                                                 + "\". Para o envio do Multi CTe todas as notas deverão estar com a situação \"Autorizada\".)"}))
            << letra;
        EXPECT_EQ(f->reLog->LineColor(f->reLog->LineCount() - 1), QColor(0xFF, 0, 0));
    }
    // The settings are checked first: without a token nothing else runs.
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET TOKEN = NULL");
    TF_MultiCTe *f = abre();
    f->btnEnviarNFe->Click();
    EXPECT_EQ(logLinhas(f), QStringList({"Iniciando Validação das configurações da API.", " ",
                                         "Erro no envio da Carga. (\r\nProcesso abortado! É necessário configurar o Token de Integração Multi CTe "
                                         "na API MultiCTe TMS.)"}));
    EXPECT_TRUE(sim.calls().empty());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_MULTICTE").toInt(), 0);
}

TEST_F(MultiCTeEnvio, ThreeAuthorisedNotesAreAddedAndTheLastOneClosesTheLoad)
{
    notaCompleta(1, 21001, {101});
    notaCompleta(2, 21002, {101, 102});
    notaCompleta(3, 21003, {102, 103, 101});
    TF_MultiCTe *f = abre();
    std::atomic<int> comCursor{0};
    sim.onCall([&](const TmsSimulator::Call &c) { comCursor += c.operation == QLatin1String("AdicionarCarga") && QApplication::overrideCursor() ? 1 : 0; });
    f->btnEnviarNFe->Click();

    const std::vector<QDomElement> pedidos = pedidosRecebidos();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(comCursor.load(), 3);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const int carga = TmsSimulator::firstLoadProtocol(), ordem = TmsSimulator::firstOrderProtocol();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(valor(pedidos[size_t(i)], {"FecharCargaAutomaticamente"}), i == 2 ? QStringLiteral("true") : QStringLiteral("false")) << i;
        EXPECT_EQ(valor(pedidos[size_t(i)], {"NumeroPedidoEmbarcador"}), QString::number(i + 1));
    }
    // The cargo type is the last item row's, from that item's own conservation type: note 1 ends on
    // 101 (chilled: 1 RESFRIADO), note 2 on 102 (frozen: 2 CONGELADO, though 101 before it is
    // chilled), note 3 on 101 (1 RESFRIADO, though 103 before it has no type).
    const struct {
        const char *codigo, *descricao;
    } tipos[] = {{"1", "RESFRIADO"}, {"2", "CONGELADO"}, {"1", "RESFRIADO"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(valor(pedidos[size_t(i)], {"TipoCargaEmbarcador", "CodigoIntegracao"}), QString::fromLatin1(tipos[i].codigo)) << i;
        EXPECT_EQ(valor(pedidos[size_t(i)], {"TipoCargaEmbarcador", "Descricao"}), QString::fromLatin1(tipos[i].descricao)) << i;
    }

    // The third request as sent (its token blanked), element by element:
    //  Destinatario: CNPJ_CPF_DEST, TIPO_DEST 'J' (Juridica, not abroad), CODIGO_ATIVIDADE_DEST 3, NUMERO_CARTAO_CIOT_DEST "0",
    //    INSCRICAO_ESTADUAL_DEST as RGIE and in the address, the address trimmed, MUNICIPIO_DEST and CODIGO_MUNICIPIO_DEST;
    //  FecharCargaAutomaticamente true (the last note sent); Filial: CODIGO_FILIAL_INTEG_MULTI_CTE "12";
    //  ModeloVeicular: the tractor's model code (TIPO_FROTA 7) alone; Motoristas: the driver's CPF;
    //  NumeroCarga 100, NumeroPedidoEmbarcador 3, OrdemEntrega 3 (ORDEM_CARREGAMENTO); Distancia 330.5 (KM_FINAL - KM_INICIAL);
    //  PesoBruto 1250.75, PesoLiquido 1200.5 (the NF-e's); Produtos in item order: code, description, group 2 "Carnes bovinas",
    //    Altura, Largura, MetroCubito 0, the material's weights 1 and 1.025, QUANTIDADE 1200.5, UNIDADE "KG", VALOR_UNITARIO 22.35,
    //    empty ProdutoLotes; Remetente: AtualizarEnderecoPessoa, EMPRESA.CGC, CODIGO_ATIVIDADE 2, its address with the city of its CEP,
    //    NOME_FANTASIA, NUMERO_CARTAO_CIOT "0", INSCRICAO_ESTADUAL, TIPO_PESSOA 'J'; TipoCargaEmbarcador 1 "RESFRIADO" (the last item row, 101);
    //  TipoOperacao: CODIGO_INTEGRACAO_MULTICTE and DESCRICAO; TipoPagamento Pago; TipoTomador Remetente;
    //  TransportadoraEmitente: TR.CGC, the entity's address with the city of its CEP, LIBERACAO_PAGAMENTO 1, FANTASIA, TR.RNTC,
    //    TR.RAZAO_SOCIAL; Veiculo: Ativo, CAPACIDADE_CARGA 27000, its model (7 "Cavalo 6x2", Tracao), the plate without blank,
    //    no trailers, RENAVAM, RNTRC, TIPO_CARROCERIA '02' FechadaBau, TIPO_TRANSPORTE 'PR' Proprio, TIPO_RODADO '03'
    //    CavaloMecanico, Tracao, UF_PLACA.
    EXPECT_EQ(QString::fromUtf8(corpos("AdicionarCarga").last()), golden(QStringLiteral("multicte_adicionar_carga.xml")));
    grava(QStringLiteral("multicte_adicionar_carga.xml"), corpos("AdicionarCarga").last());

    // Each order with both protocols, the load row with the load's, its situation from the TMS.
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_ROMANEIO || ':' || SEQUENCIAL_PEDIDO || ':' || INTEGRADO || ':' || PROTOCOLO_INTEGRACAO || ':' || "
                       "PROTOCOLO_INTEGRACAO_CARGA FROM NOVRA_VEN.ITEM_MULTICTE ORDER BY SEQUENCIAL_PEDIDO"),
              QStringLiteral("100:1:0:%1:%4,100:2:0:%2:%4,100:3:0:%3:%4").arg(ordem).arg(ordem + 1).arg(ordem + 2).arg(carga));
    EXPECT_EQ(hostList("SELECT PROTOCOLO_INTEGRACAO || ':' || SITUACAO_CARGA_MULTICTE FROM NOVRA_VEN.ROMANEIO_MULTICTE"),
              QStringLiteral("%1:AgNFe").arg(carga));
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
    EXPECT_EQ(f->lblSituacaoCarga->text(), QStringLiteral("Aguardando NFe"));
    EXPECT_TRUE(f->btnCancelaNFe->isEnabled());
    QStringList sucesso;
    for (int i = 0; i < f->reLog->LineCount(); ++i)
        if (f->reLog->LineColor(i) == QColor(0, 0x80, 0) && f->reLog->Lines()[i].startsWith(QLatin1String("NFe: ")))
            sucesso << f->reLog->Lines()[i];
    EXPECT_EQ(sucesso, QStringList({"NFe: 21001 adicionada a carga com sucesso!", "NFe: 21002 adicionada a carga com sucesso!",
                                    "NFe: 21003 adicionada a carga com sucesso!"}));
    EXPECT_TRUE(logLinhas(f).contains(QStringLiteral("Preparando o envio da NFe: 21002")));
    // One concluded log row per note, keyed by the NF-e.
    EXPECT_EQ(hostList("SELECT CHAVE || '|' || IDENTIFICADOR FROM NOVRA_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 0 ORDER BY CHAVE"),
              QStringLiteral("1|Adicionar Cargar: Romaneio(100) Nota Fiscal (21001) Protocolo Integracao (%1),"
                             "2|Adicionar Cargar: Romaneio(100) Nota Fiscal (21002) Protocolo Integracao (%2),"
                             "3|Adicionar Cargar: Romaneio(100) Nota Fiscal (21003) Protocolo Integracao (%3)")
                  .arg(ordem).arg(ordem + 1).arg(ordem + 2));
    // The simulator's load is closed: a new order of it is refused.
    EXPECT_EQ(adicionaNoSimulador(QStringLiteral("100"), 99, false), -400);
}

TEST_F(MultiCTeEnvio, TheNoteSentAtCounterOneClosesTheLoad)
{
    struct Caso {
        const char *nome;
        bool reenvio;
        QList<int> enviados;  // the orders sent
        int fecha;            // the one flagged to close the load
    };
    // Notes 1 to 4: 1 already integrated, 3 cancelled between authorised ones. The counter starts
    // at the notes not integrated and goes down by each authorised note, sent or not; the
    // cancelled one leaves it. First sending: 4 - 1 = 3; note 1 passed (2), note 2 sent at 2,
    // note 4 at 1: it closes. Resending after every order was integrated: 4 - 3 = 1 (the cancelled
    // note counts among the notes): note 1 is sent at 1 and closes; 2 and 4 follow.
    const std::vector<Caso> casos = {{"first sending after a partial one", false, {2, 4}, 4}, {"resending an integrated load", true, {1, 2, 4}, 1}};
    notaCompleta(1, 21001);
    notaCompleta(2, 21002);
    notaCompleta(3, 21003, {101}, QStringLiteral("C"));
    notaCompleta(4, 21004);
    // Order 1 went in an earlier sending; the load is still open.
    const int carga = adicionaNoSimulador(QStringLiteral("100"), 1, false);
    item(900, 100, 1, 1, carga);
    for (const Caso &c : casos) {
        if (c.reenvio)
            host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET INTEGRADO = 1");
        TF_MultiCTe *f = abre();
        EXPECT_EQ(f->btnEnviarNFe->Caption(), c.reenvio ? QStringLiteral("Reenvia") : QStringLiteral("Envia")) << c.nome;
        const size_t antes = pedidosRecebidos().size();
        f->btnEnviarNFe->Click();
        const std::vector<QDomElement> pedidos = pedidosRecebidos();
        ASSERT_EQ(pedidos.size() - antes, size_t(c.enviados.size())) << c.nome << " " << logLinhas(f).join('\n').toStdString();
        for (int i = 0; i < c.enviados.size(); ++i) {
            const QDomElement &p = pedidos[antes + size_t(i)];
            EXPECT_EQ(valor(p, {"NumeroPedidoEmbarcador"}), QString::number(c.enviados[i])) << c.nome;
            EXPECT_EQ(valor(p, {"FecharCargaAutomaticamente"}), c.enviados[i] == c.fecha ? QStringLiteral("true") : QStringLiteral("false")) << c.nome;
        }
        EXPECT_EQ(logLinhas(f).last(), QStringLiteral(" ")) << c.nome;
        EXPECT_TRUE(logLinhas(f).contains(c.reenvio ? QStringLiteral("Preparando o reenvio da NFe: 21004") : QStringLiteral("Preparando o envio da NFe: 21004")));
        // Every order sent is back at INTEGRADO 0 with the load's protocol, which the load row keeps.
        EXPECT_EQ(hostList("SELECT SEQUENCIAL_PEDIDO || ':' || INTEGRADO || ':' || PROTOCOLO_INTEGRACAO_CARGA FROM NOVRA_VEN.ITEM_MULTICTE "
                           "ORDER BY SEQUENCIAL_PEDIDO"),
                  QStringLiteral("1:%2:%1,2:0:%1,4:0:%1").arg(carga).arg(c.reenvio ? 0 : 1))
            << c.nome;
        EXPECT_EQ(hostList("SELECT PROTOCOLO_INTEGRACAO || ':' || SITUACAO_CARGA_MULTICTE FROM NOVRA_VEN.ROMANEIO_MULTICTE"),
                  QStringLiteral("%1:AgNFe").arg(carga))
            << c.nome;
    }
}

TEST_F(MultiCTeEnvio, WithTheFirstNoteIntegratedTheSecondClosesTheLoadAndWritesItsRow)
{
    // Three authorised notes, the first integrated: the counter starts at 3 - 1 = 2, note 1 is
    // passed over (1), note 2 is sent at 1 with the close flag and writes the load row, note 3 is
    // sent without it, to a load the TMS has closed.
    notaCompleta(1, 21001);
    notaCompleta(2, 21002);
    notaCompleta(3, 21003);
    const int carga = adicionaNoSimulador(QStringLiteral("100"), 1, false);
    item(900, 100, 1, 1, carga);
    TF_MultiCTe *f = abre();
    f->btnEnviarNFe->Click();
    const std::vector<QDomElement> pedidos = pedidosRecebidos();
    ASSERT_EQ(pedidos.size(), 3u);  // order 1 by the set-up
    EXPECT_EQ(valor(pedidos[1], {"NumeroPedidoEmbarcador"}), QStringLiteral("2"));
    EXPECT_EQ(valor(pedidos[1], {"FecharCargaAutomaticamente"}), QStringLiteral("true"));
    EXPECT_EQ(valor(pedidos[2], {"NumeroPedidoEmbarcador"}), QStringLiteral("3"));
    EXPECT_EQ(valor(pedidos[2], {"FecharCargaAutomaticamente"}), QStringLiteral("false"));
    EXPECT_EQ(hostList("SELECT PROTOCOLO_INTEGRACAO FROM NOVRA_VEN.ROMANEIO_MULTICTE"), QString::number(carga));
    EXPECT_EQ(logLinhas(f).last(), QStringLiteral("Erro no envio da Carga. (\r\nCódigo Retorno: 400 Mensagem: A carga 100 já foi fechada.)"));
}

TEST_F(MultiCTeEnvio, AResendOfAFullyIntegratedLoadClosesNothingAndKeepsTheLoadRow)
{
    // Two notes, both integrated: the counter starts at 0, so no note closes the load and the
    // load row keeps the protocol it had.
    notaCompleta(1, 21001);
    notaCompleta(2, 21002);
    const int carga = adicionaNoSimulador(QStringLiteral("100"), 1, false);
    adicionaNoSimulador(QStringLiteral("100"), 2, false);
    item(900, 100, 1, 1, carga);
    item(901, 100, 2, 1, carga);
    integracao(1, 100, QStringLiteral("AgNFe"), QVariant(), 4242);
    TF_MultiCTe *f = abre();
    ASSERT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
    f->btnEnviarNFe->Click();
    const std::vector<QDomElement> pedidos = pedidosRecebidos();
    ASSERT_EQ(pedidos.size(), 4u);
    for (size_t i = 2; i < 4; ++i)
        EXPECT_EQ(valor(pedidos[i], {"FecharCargaAutomaticamente"}), QStringLiteral("false")) << i;
    EXPECT_EQ(hostList("SELECT PROTOCOLO_INTEGRACAO FROM NOVRA_VEN.ROMANEIO_MULTICTE"), QStringLiteral("4242"));
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_PEDIDO || ':' || INTEGRADO FROM NOVRA_VEN.ITEM_MULTICTE ORDER BY SEQUENCIAL_PEDIDO"), QStringLiteral("1:0,2:0"));
}

TEST_F(MultiCTeEnvio, TheVehiclesAndTheDriverAreSentAsTheLoadListHasThem)
{
    notaCompleta(1, 21001);
    equipamento(2, "XYZ 9K87", 8, "06", "05", 30000);
    equipamento(3, "QRS4T56", 9, "01", "01", 20000);
    struct Caso {
        const char *nome;
        const char *sql;
        bool motorista;
        QString tracao;        // empty: no Veiculo and no ModeloVeicular
        QStringList reboques;  // plates, in order
        QString modelo;        // the tractor's model code, also of ModeloVeicular
        QString carroceria;
    };
    const std::vector<Caso> casos = {
        {"tractor alone", "UPDATE NOVRA_VEN.ROMANEIO SET PLACA_CARRETA = NULL, PLACA_CARRETA2 = NULL", true, "ABC1D23", {}, "7", "FechadaBau"},
        {"no driver", "UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_MOTORISTA = NULL", false, "ABC1D23", {}, "7", "FechadaBau"},
        // The tractor carries the model of its last trailer; '05' is Sider.
        {"two trailers", "UPDATE NOVRA_VEN.ROMANEIO SET PLACA_CARRETA = 'XYZ-9K87', PLACA_CARRETA2 = 'QRS 4T56'", true, "ABC1D23",
         {"XYZ9K87", "QRS4T56"}, "9", "FechadaBau"},
        // A second trailer not registered as equipment is left out; an unregistered first one goes bare.
        {"unregistered trailers", "UPDATE NOVRA_VEN.ROMANEIO SET PLACA_CARRETA = 'JJJ1111', PLACA_CARRETA2 = 'KKK2222'", true, "ABC1D23",
         {"JJJ1111"}, "", "FechadaBau"},
        {"Sider tractor", "UPDATE NOVRA_FRO.EQUIPAMENTO SET TIPO_CARROCERIA = '05' WHERE CODIGO_EQUIPAMENTO = 1", true, "ABC1D23", {}, "7", "Sider"},
        {"no plates", "UPDATE NOVRA_VEN.ROMANEIO SET PLACA_VEICULO = NULL, PLACA_CARRETA = NULL, PLACA_CARRETA2 = NULL", true, "", {}, "", ""},
        // Trailers without a tractor have nothing to go on: no vehicle, and no failure.
        {"trailer without tractor", "UPDATE NOVRA_VEN.ROMANEIO SET PLACA_VEICULO = '  ', PLACA_CARRETA = 'XYZ9K87'", true, "", {}, "", ""},
    };
    for (const Caso &c : casos) {
        host("UPDATE NOVRA_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC 1D23', PLACA_CARRETA = NULL, PLACA_CARRETA2 = NULL, CODIGO_MOTORISTA = 70");
        host("UPDATE NOVRA_FRO.EQUIPAMENTO SET TIPO_CARROCERIA = '02' WHERE CODIGO_EQUIPAMENTO = 1");
        host(QString::fromLatin1(c.sql));
        TF_MultiCTe *f = abre();
        host("DELETE FROM NOVRA_VEN.ROMANEIO_MULTICTE");
        f->B_LocalizaClick(nullptr);
        f->btnEnviarNFe->Click();
        const std::vector<QDomElement> pedidos = pedidosRecebidos();
        ASSERT_FALSE(pedidos.empty()) << c.nome;
        const QDomElement p = pedidos.back();
        EXPECT_EQ(valor(p, {"Motoristas", "Motorista", "CPF"}), c.motorista ? QStringLiteral("12345678909") : QString()) << c.nome;
        EXPECT_EQ(filho(p, {"Motoristas"}).isNull(), !c.motorista) << c.nome;
        const QDomElement v = filho(p, {"Veiculo"});
        EXPECT_EQ(v.isNull(), c.tracao.isEmpty()) << c.nome;
        EXPECT_EQ(filho(p, {"ModeloVeicular"}).isNull(), c.tracao.isEmpty()) << c.nome;
        EXPECT_FALSE(logLinhas(f).join('\n').contains(QStringLiteral("Erro"))) << c.nome << logLinhas(f).join('\n').toStdString();
        if (c.tracao.isEmpty())
            continue;
        EXPECT_EQ(valor(v, {"Placa"}), c.tracao) << c.nome;
        EXPECT_EQ(valor(v, {"TipoVeiculo"}), QStringLiteral("Tracao")) << c.nome;
        EXPECT_EQ(valor(v, {"TipoCarroceria"}), c.carroceria) << c.nome;
        EXPECT_EQ(valor(v, {"ModeloVeicular", "CodigoIntegracao"}), c.reboques.isEmpty() ? QStringLiteral("7") : c.modelo) << c.nome;
        EXPECT_EQ(filhos(filho(p, {"ModeloVeicular"})), QStringList({"CodigoIntegracao"})) << c.nome;
        EXPECT_EQ(valor(p, {"ModeloVeicular", "CodigoIntegracao"}), c.reboques.isEmpty() ? QStringLiteral("7") : c.modelo) << c.nome;
        QStringList placas;
        const QDomElement reboques = filho(v, {"Reboques"});
        for (QDomElement r = reboques.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
            placas << valor(r, {"Placa"});
            EXPECT_EQ(valor(r, {"TipoVeiculo"}), QStringLiteral("Reboque")) << c.nome;
        }
        EXPECT_EQ(placas, c.reboques) << c.nome;
        if (c.reboques.size() == 2) {
            const QDomElement primeiro = reboques.firstChildElement();
            EXPECT_EQ(valor(primeiro, {"TipoCarroceria"}), QStringLiteral("Sider")) << c.nome;
            EXPECT_EQ(valor(primeiro, {"TipoRodado"}), QStringLiteral("Outros")) << c.nome;
            EXPECT_EQ(valor(primeiro, {"ModeloVeicular", "Descricao"}), QStringLiteral("Carreta 3 eixos")) << c.nome;
            EXPECT_EQ(valor(v, {"ModeloVeicular", "Descricao"}), QStringLiteral("Carreta 2 eixos")) << c.nome;
            EXPECT_EQ(valor(v, {"ModeloVeicular", "TipoModeloVeicular"}), QStringLiteral("Reboque")) << c.nome;
        }
    }
}

TEST_F(MultiCTeEnvio, ARefusalAtTheSecondNoteKeepsWhatTheFirstOneGot)
{
    notaCompleta(1, 21001);
    notaCompleta(2, 21002);
    notaCompleta(3, 21003);
    // The TMS already holds order 1 in its load 100, closed: order 1 is answered 500 with its
    // protocols (accepted), order 2 is refused.
    const int carga = adicionaNoSimulador(QStringLiteral("100"), 1, true);
    TF_MultiCTe *f = abre();
    f->btnEnviarNFe->Click();
    EXPECT_EQ(corpos("AdicionarCarga").size(), 3);  // order 1 by the set-up, 1 and 2 by the command
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_PEDIDO || ':' || PROTOCOLO_INTEGRACAO || ':' || PROTOCOLO_INTEGRACAO_CARGA FROM NOVRA_VEN.ITEM_MULTICTE"),
              QStringLiteral("1:%1:%2").arg(TmsSimulator::firstOrderProtocol()).arg(carga));
    // Only the note that closes the load (the third, at counter 1) writes the load row: none yet.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO_MULTICTE").toInt(), 0);
    const QStringList linhas = logLinhas(f);
    EXPECT_TRUE(linhas.contains(QStringLiteral("NFe: 21001 adicionada a carga com sucesso!")));
    EXPECT_EQ(linhas.last(), QStringLiteral("Erro no envio da Carga. (\r\nCódigo Retorno: 400 Mensagem: A carga 100 já foi fechada.)"));
    EXPECT_EQ(f->reLog->LineColor(f->reLog->LineCount() - 1), QColor(0xFF, 0, 0));
    EXPECT_EQ(linhas[linhas.size() - 2], QStringLiteral(" "));
    // The refusal logged pending under the note; the reload shows the load not yet sent.
    EXPECT_EQ(hostList("SELECT CHAVE || '|' || IDENTIFICADOR || '|' || MENSAGEM_RETORNO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 1"),
              QStringLiteral("2|Adicionar Cargar: Romaneio(100) Nota Fiscal (21002) )|400 - A carga 100 já foi fechada."));
    EXPECT_EQ(hostScalar("SELECT MENSAGEM_RETORNO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE CHAVE = '1'").toString(),
              QStringLiteral("500 - O pedido 1 já está integrado na carga 100."));
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Envia"));
    EXPECT_EQ(coluna(f, "CTE_INTEGRADO"), QStringList({"NÃO", "NÃO", "NÃO"}));
    EXPECT_TRUE(f->Q_NotasFiscais->Active());
    EXPECT_FALSE(f->Q_NotasFiscais->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->IsNull());
}

TEST_F(MultiCTeEnvio, TheClosingOrdersRowAndTheLoadsProtocolAreWrittenTogether)
{
    notaCompleta(1, 21001);
    notaCompleta(2, 21002);
    // A cancelled row holds the key the load's new row would take: the second note closes the
    // load, its load row fails after its order's row was written, and neither stays; the first
    // note's order row, written alone, stays.
    integracao(1, 100, QStringLiteral("Cancelada"), QStringLiteral("C"), 4999);
    TF_MultiCTe *f = abre();
    f->btnEnviarNFe->Click();
    EXPECT_EQ(corpos("AdicionarCarga").size(), 2);
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.ITEM_MULTICTE"), QStringLiteral("1"));
    EXPECT_EQ(hostList("SELECT ID_ROMANEIO_MULTICTE || ':' || SITUACAO_CANCELAMENTO FROM NOVRA_VEN.ROMANEIO_MULTICTE"), QStringLiteral("1:C"));
    EXPECT_TRUE(logLinhas(f).last().startsWith(QStringLiteral("Erro no envio da Carga. (\r\n"))) << logLinhas(f).last().toStdString();
    EXPECT_EQ(f->reLog->LineColor(f->reLog->LineCount() - 1), QColor(0xFF, 0, 0));
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Envia"));
}

TEST_F(MultiCTeEnvio, ABuildersErrorStopsTheNoteBeforeItIsSent)
{
    notaCompleta(1, 21001);
    struct Caso {
        const char *sql;
        QString erro;
    };
    const std::vector<Caso> casos = {
        {"UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 99",
         QStringLiteral("Erro no envio da Carga. (") + QStringLiteral("\r\n") + QStringLiteral("Erro na geração do Transportadora. (\r\n")
             + QStringLiteral("Transportadora não informada ou não localizada.") + QStringLiteral(")") + QStringLiteral(")")},
        {"UPDATE NOVRA_NFE.NOTA_FISCAL SET TIPO_DEST = NULL",
         QStringLiteral("Erro no envio da Carga. (\r\nErro na geração do Destinatário. (\r\nTipo de pessoa (física ou jurídica) do destinatário "
                        "não informado.))")},
        {"UPDATE NOVRA_FIS.EMPRESA SET TIPO_PESSOA = NULL",
         QStringLiteral("Erro no envio da Carga. (\r\nErro na geração do Remetente. (\r\nTipo de pessoa (física ou jurídica) da empresa "
                        "não informado.))")},
    };
    for (const Caso &c : casos) {
        host("UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 3");
        host("UPDATE NOVRA_NFE.NOTA_FISCAL SET TIPO_DEST = 'J'");
        host("UPDATE NOVRA_FIS.EMPRESA SET TIPO_PESSOA = 'J'");
        host(QString::fromLatin1(c.sql));
        TF_MultiCTe *f = abre();
        f->btnEnviarNFe->Click();
        EXPECT_EQ(logLinhas(f).last(), c.erro) << c.sql;
        EXPECT_EQ(logLinhas(f)[logLinhas(f).size() - 2], QStringLiteral(" ")) << c.sql;
        EXPECT_TRUE(corpos("AdicionarCarga").isEmpty()) << c.sql;
        EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Envia"));
    }
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET TIPO_DEST = 'J'");
    host("UPDATE NOVRA_FIS.EMPRESA SET TIPO_PESSOA = 'J'");
    // A foreign recipient (any other kind) goes as a company abroad; an individual as such.
    for (const auto &[tipo, pessoa, exterior] : std::vector<std::tuple<QString, QString, QString>>{
             {"E", "Juridica", "true"}, {"F", "Fisica", "false"}, {"j", "Juridica", "false"}}) {
        host("UPDATE NOVRA_NFE.NOTA_FISCAL SET TIPO_DEST = :t", {{"t", tipo}});
        TF_MultiCTe *f = abre();
        f->btnEnviarNFe->Click();
        ASSERT_FALSE(pedidosRecebidos().empty()) << logLinhas(f).join('\n').toStdString();
        const QDomElement p = pedidosRecebidos().back();
        EXPECT_EQ(valor(p, {"Destinatario", "TipoPessoa"}), pessoa) << tipo.toStdString();
        EXPECT_EQ(valor(p, {"Destinatario", "ClienteExterior"}), exterior) << tipo.toStdString();
        host("DELETE FROM NOVRA_VEN.ITEM_MULTICTE");
        host("DELETE FROM NOVRA_VEN.ROMANEIO_MULTICTE");
    }
}

// "Cancela" on load list 100 sent to the simulator (its three orders, the load closed).
class MultiCTeCancela : public MultiCTeEnvio {
protected:
    void SetUp() override
    {
        MultiCTeEnvio::SetUp();
        notaCompleta(1, 21001);
        notaCompleta(2, 21002);
        TF_MultiCTe *f = abre();
        f->btnEnviarNFe->Click();
        ASSERT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
        ASSERT_TRUE(f->btnCancelaNFe->isEnabled());
    }
    // The reason typed and confirmed; the dialog's message boxes, if any, closed by OK.
    void confirma(const QString &motivo)
    {
        (*modal).expect([motivo](TForm *form) {
            auto *d = qobject_cast<TF_MultiCTeMotivoCancelamento *>(form);
            EXPECT_NE(d, nullptr);
            EXPECT_EQ(d->Caption(), QStringLiteral("Motivo Cancelamento Carga MultiCTe"));
            EXPECT_TRUE(d->edtMotivo->toPlainText().isEmpty());
            d->edtMotivo->setPlainText(motivo);
            d->B_Confirmar->Click();
            return mrNone;
        });
    }
    QString situacao(const char *coluna = "SITUACAO_CANCELAMENTO")
    {
        return hostList(QStringLiteral("SELECT NVL(TO_CHAR(%1), '-') FROM NOVRA_VEN.ROMANEIO_MULTICTE ORDER BY ID_ROMANEIO_MULTICTE").arg(QLatin1String(coluna)));
    }
    ScopedModal modal;
};

TEST_F(MultiCTeCancela, TheReasonNeedsTwentyCharactersAndSairCancelsNothing)
{
    TF_MultiCTe *f = F_MultiCTe;
    // 17 letters and the final line break: 19 characters, refused; one more closes it.
    confirma(QString(17, QLatin1Char('a')));
    (*modal).expect([](TForm *form) {
        auto *d = static_cast<TF_MultiCTeMotivoCancelamento *>(form);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Motivo().size(), 19);
        d->B_Sair->Click();
        return mrNone;
    });
    const size_t antes = sim.calls().size();
    f->btnCancelaNFe->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres."));
    EXPECT_EQ(modal->pending(), 0);
    // Nothing was asked of the TMS but the situation, and nothing stored.
    const std::vector<TmsSimulator::Call> calls = sim.calls();
    ASSERT_EQ(calls.size(), antes + 1);
    EXPECT_EQ(calls.back().operation, QStringLiteral("BuscarSituacaoCarga"));
    EXPECT_EQ(situacao(), QStringLiteral("-"));
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));

    const size_t caixas = dialogs->shown.size();
    confirma(QString(18, QLatin1Char('a')));
    f->btnCancelaNFe->Click();
    EXPECT_EQ(dialogs->shown.size(), caixas);
    EXPECT_EQ(modal->pending(), 0);
    // Stored as the TMS reports it: the XML the reason travelled in reads its line break as "\n".
    EXPECT_EQ(hostScalar("SELECT MOTIVO_CANCELAMENTO FROM NOVRA_VEN.ROMANEIO_MULTICTE WHERE SITUACAO_CANCELAMENTO = 'C'").toString(),
              QString(18, QLatin1Char('a')) + QStringLiteral("\n"));
}

TEST_F(MultiCTeCancela, TheOutcomeOfTheCancellationIsStored)
{
    struct Caso {
        QString desfecho;  // the simulator's; empty: left out of the details
        QString gravado;
        QString rejeicao;
    };
    const std::vector<Caso> casos = {{"EmCancelamento", "E", "-"}, {"AguardandoAprovacao", "E", "-"}, {QString(), "E", "-"},
                                     {"CancelamentoRejeitado", "R", "Veículo já em viagem."}, {"Cancelada", "C", "-"}};
    const QString motivo = QStringLiteral("Carga montada com o veículo errado.");
    TF_MultiCTe *f = F_MultiCTe;
    std::atomic<int> comCursor{0};
    sim.onCall([&](const TmsSimulator::Call &c) {
        comCursor += c.operation.contains(QLatin1String("Cancelamento")) && QApplication::overrideCursor() ? 1 : 0;
    });
    for (const Caso &c : casos) {
        sim.cancellationOutcome(c.desfecho, QStringLiteral("Veículo já em viagem."));
        confirma(motivo);
        comCursor = 0;
        f->btnCancelaNFe->Click();
        EXPECT_EQ(comCursor.load(), 2) << c.desfecho.toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        const QStringList linhas = logLinhas(f);
        EXPECT_EQ(linhas.mid(linhas.size() - 6), QStringList({"Iniciando o Cancelamento da Carga.", "Cancelamento de Carga realizada com sucesso!", " ",
                                                              "Iniciando a Consulta do Cancelamento da Carga.",
                                                              "Consulta do Cancelamento de Carga realizada com sucesso!", " "}))
            << c.desfecho.toStdString();
        const auto linha = host("SELECT SITUACAO_CANCELAMENTO, NVL(MOTIVO_REJEICAO_CANCELAMENTO, '-'), MOTIVO_CANCELAMENTO, USUARIO_CANCELAMENTO, "
                                "DATA_CANCELAMENTO FROM NOVRA_VEN.ROMANEIO_MULTICTE ORDER BY ID_ROMANEIO_MULTICTE")
                               .result.rows.at(0);
        EXPECT_EQ(linha[0].toString(), c.gravado) << c.desfecho.toStdString();
        EXPECT_EQ(linha[1].toString(), c.rejeicao) << c.desfecho.toStdString();
        EXPECT_EQ(linha[2].toString(), motivo + QStringLiteral("\n"));
        EXPECT_EQ(linha[3].toString(), hostScalar("SELECT USER FROM DUAL").toString());
        EXPECT_FALSE(linha[4].isNull());
        if (c.gravado != QLatin1String("C")) {
            EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
            EXPECT_TRUE(f->btnCancelaNFe->isEnabled());
        }
    }
    // Cancelled: the row retired with its orders; the refresh appended a live row with the
    // situation the TMS reports, so the load list can be sent again.
    EXPECT_EQ(situacao(), QStringLiteral("C,-"));
    EXPECT_EQ(situacao("SITUACAO_CARGA_MULTICTE"), QStringLiteral("AgNFe,Cancelada"));
    EXPECT_EQ(situacao("PROTOCOLO_INTEGRACAO"), QStringLiteral("%1,-").arg(TmsSimulator::firstLoadProtocol()));
    EXPECT_EQ(f->lblSituacaoCarga->text(), QStringLiteral("Cancelada"));
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
    EXPECT_TRUE(f->Q_NotasFiscais->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->IsNull());
    EXPECT_EQ(coluna(f, "CTE_INTEGRADO"), QStringList({"NÃO", "NÃO"}));
    // Sent again: a new load, whose protocol the live row takes.
    f->btnEnviarNFe->Click();
    EXPECT_EQ(situacao("PROTOCOLO_INTEGRACAO"), QStringLiteral("%1,%2").arg(TmsSimulator::firstLoadProtocol()).arg(TmsSimulator::firstLoadProtocol() + 1));
    EXPECT_EQ(f->lblSituacaoCarga->text(), QStringLiteral("Aguardando NFe"));
}

TEST_F(MultiCTeCancela, ARefusedRequestStoresNothingAndIsLoggedPending)
{
    TF_MultiCTe *f = F_MultiCTe;
    // The TMS cancelled the load already: the request is refused.
    {
        tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
        tms::cargas::GetICargas(false, sim.serviceUrl() + QStringLiteral("/Cargas.svc"), transporte.NovoHTTPRIO())
            ->SolicitarCancelamentoDaCarga(TmsSimulator::firstLoadProtocol(), QStringLiteral("Cancelada no TMS."), QStringLiteral("tms"));
    }
    confirma(QStringLiteral("Carga montada com o veículo errado."));
    f->btnCancelaNFe->Click();
    EXPECT_EQ(logLinhas(f).last(), QStringLiteral("Erro no cancelamento da Carga. (\r\nCódigo Retorno: 400 Mensagem: A carga 100 já está cancelada.\r\n)"));
    EXPECT_EQ(f->reLog->LineColor(f->reLog->LineCount() - 1), QColor(0xFF, 0, 0));
    EXPECT_EQ(situacao(), QStringLiteral("-"));
    EXPECT_EQ(hostList("SELECT CHAVE || '|' || IDENTIFICADOR || '|' || MENSAGEM_RETORNO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 1"),
              QStringLiteral("100|SolicitarCancelamentoDaCarga: Romaneio(100) Protocolo Integracao (%1)|400 - A carga 100 já está cancelada.")
                  .arg(TmsSimulator::firstLoadProtocol()));
}

TEST_F(MultiCTeCancela, FailedDetailsLeaveTheCancellationUnderWay)
{
    TF_MultiCTe *f = F_MultiCTe;
    sim.fault(QStringLiteral("Falha interna."), QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"));
    confirma(QStringLiteral("Carga montada com o veículo errado."));
    f->btnCancelaNFe->Click();
    EXPECT_TRUE(logLinhas(f).last().startsWith(QStringLiteral("Erro no cancelamento da Carga. (\r\n"))) << logLinhas(f).last().toStdString();
    EXPECT_TRUE(logLinhas(f).contains(QStringLiteral("Cancelamento de Carga realizada com sucesso!")));
    EXPECT_EQ(situacao(), QStringLiteral("E"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG WHERE CHAVE = '100' AND RESOLVE_INTEGRACAO = 0").toInt(), 1);
}


// "Resolve" on load list 100 of notes whose NF-e files are stored, sent to the simulator by
// "Envia": the files uploaded, the tokens bound, the CT-e and MDF-e fetched and viewed.
class MultiCTeResolve : public MultiCTeEnvio {
protected:
    // The NF-e file of a note as the billing stores it: UTF-8, its key in infNFe's Id, an issuer
    // with accented names.
    static QString arquivoNFe(int numero)
    {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe>"
                              "<infNFe Id=\"NFe%1\" versao=\"4.00\"><ide><serie>1</serie><nNF>%2</nNF></ide><emit><CNPJ>11222333000181</CNPJ>"
                              "<xNome>Frigorífico São João</xNome></emit><dest><CNPJ>05888777000120</CNPJ></dest></infNFe></NFe></nfeProc>")
            .arg(tmsnotas::chaveNFe(numero))
            .arg(numero);
    }
    void arquivo(int id, int numero)
    {
        host("UPDATE NOVRA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :a WHERE ID_NOTA_FISCAL = :i", {{"a", arquivoNFe(numero)}, {"i", id}});
    }
    // Notes 1.. of the load list with their files, sent: the workspace open with "Resolve" enabled.
    TF_MultiCTe *enviada(int notas, bool comArquivos = true)
    {
        for (int i = 1; i <= notas; ++i) {
            notaCompleta(i, 21000 + i);
            if (comArquivos)
                arquivo(i, 21000 + i);
        }
        TF_MultiCTe *f = abre();
        f->btnEnviarNFe->Click();
        EXPECT_TRUE(f->btnResolveNFe->isEnabled()) << logLinhas(f).join('\n').toStdString();
        return f;
    }
    // A column of the orders' rows, by order ("-" for null).
    QString itens(const char *coluna)
    {
        return hostList(QStringLiteral("SELECT NVL(TO_CHAR(%1), '-') FROM NOVRA_VEN.ITEM_MULTICTE ORDER BY SEQUENCIAL_PEDIDO").arg(QLatin1String(coluna)));
    }
    QString romaneioVivo(const char *coluna)
    {
        return hostList(QStringLiteral("SELECT NVL(TO_CHAR(%1), '-') FROM NOVRA_VEN.ROMANEIO_MULTICTE WHERE NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'")
                            .arg(QLatin1String(coluna)));
    }
    int chamadas(const char *operacao) { return int(corpos(operacao).size()); }
    // The request's element of that local name (the first one), from a call's body.
    static QString noCorpo(const QByteArray &corpo, const QStringList &caminho)
    {
        QDomDocument d;
        d.setContent(corpo, true);
        return valor(d.documentElement(), QStringList({"Body"}) + caminho);
    }
};

TEST_F(MultiCTeResolve, TwoNotesAreUploadedBoundAndTheirDocumentsFetched)
{
    TF_MultiCTe *f = enviada(2);
    const int logsAntes = logs();
    const int linhasAntes = f->reLog->LineCount();
    int comCursor = 0;
    sim.onCall([&](const TmsSimulator::Call &c) { comCursor += c.service != QLatin1String("Cargas") && QApplication::overrideCursor() ? 1 : 0; });
    f->btnResolveNFe->Click();
    sim.onCall(nullptr);
    const QStringList linhas = logLinhas(f).mid(linhasAntes);

    // Two uploads, each the note's file as UTF-16 code units, low byte first, no mark: the
    // accented letters as their code points (í U+00ED, ã U+00E3), not as their UTF-8 bytes.
    const QList<QByteArray> envios = corpos("EnviarArquivoXMLNFe");
    ASSERT_EQ(envios.size(), 2);
    const QByteArray enviado = QByteArray::fromBase64(noCorpo(envios[0], {"EnviarArquivoXMLNFe", "arquivo"}).toLatin1());
    const QString texto = arquivoNFe(21001);
    QByteArray esperado;
    for (const char16_t u : texto.toStdU16String())
        esperado += QByteArray(1, char(u % 256)) + QByteArray(1, char(u / 256));
    EXPECT_EQ(enviado, esperado);
    EXPECT_TRUE(enviado.contains(QByteArray("S\0\xE3\0o\0", 6)));  // "São"
    EXPECT_TRUE(enviado.startsWith(QByteArray("<\0?\0x\0", 6)));

    // Each token stored and bound. The golden binding request, line by line: the SOAP 1.2
    // envelope; the header's one element Token in the namespace "Token" with the console's token;
    // IntegrarNotasFiscais in the service's namespace; protocolo (the notes service's Protocolos4,
    // namespace of WebService.Carga) with only protocoloIntegracaoCarga (the load, 5001, the
    // simulator's first) and protocoloIntegracaoPedido (the first order, 7001); the array
    // TokensXMLNotasFiscais (namespace of Embarcador.NFe) with one item TokenNF holding
    // TipoNotaFiscalIntegrada "Faturamento" and then Token (NFE-000001, the first the simulator
    // issues), AverbacaoNF left out.
    EXPECT_EQ(itens("TOKEN_NF"), QStringLiteral("NFE-000001,NFE-000002"));
    EXPECT_EQ(itens("INTEGRADO"), QStringLiteral("1,1"));
    const QList<QByteArray> vinculos = corpos("IntegrarNotasFiscais");
    ASSERT_EQ(vinculos.size(), 2);
    grava(QStringLiteral("multicte_integrar_notas_fiscais.xml"), vinculos[0]);
    EXPECT_EQ(QString::fromUtf8(vinculos[0]), golden(QStringLiteral("multicte_integrar_notas_fiscais.xml")));
    EXPECT_EQ(noCorpo(vinculos[1], {"IntegrarNotasFiscais", "TokensXMLNotasFiscais", "TokenNF", "Token"}), QStringLiteral("NFE-000002"));

    // The CT-e of each order (numbers 1 and 2, series 1, authorised, issued today) with its XML
    // and PDF; the load's MDF-e (number 1) with its PDF.
    EXPECT_EQ(itens("CTE_NUMERO"), QStringLiteral("1,2"));
    EXPECT_EQ(itens("CTE_SERIE"), QStringLiteral("1,1"));
    EXPECT_EQ(itens("CTE_SITUACAO"), QStringLiteral("A,A"));
    EXPECT_EQ(itens("LENGTH(CTE_CHAVE_ACESSO)"), QStringLiteral("44,44"));
    EXPECT_EQ(itens("TO_CHAR(CTE_DATA_EMISSAO, 'DD/MM/YYYY HH24:MI')"),
              hostList("SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY HH24:MI') FROM NOVRA_VEN.ITEM_MULTICTE"));
    EXPECT_TRUE(hostScalar("SELECT CTE_XML FROM NOVRA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 1").toString().startsWith(QStringLiteral("<cteProc")));
    EXPECT_TRUE(hostScalar("SELECT CTE_PDF FROM NOVRA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 2").toByteArray().startsWith("%PDF-"));
    EXPECT_EQ(romaneioVivo("MDFE_NUMERO"), QStringLiteral("1"));
    EXPECT_EQ(romaneioVivo("MDFE_SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(romaneioVivo("TO_CHAR(MDFE_DATA_EMISSAO, 'DD/MM/YYYY HH24:MI')"), hostList("SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY HH24:MI') FROM DUAL"));
    EXPECT_TRUE(hostScalar("SELECT MDFE_PDF FROM NOVRA_VEN.ROMANEIO_MULTICTE").toByteArray().startsWith("%PDF-"));

    // The log: each step in order, the situation refreshed after them and the lists read again.
    EXPECT_EQ(linhas, QStringList({"Envio do XML da NFe: 21001 realizado com sucesso!", "Token NFe integrado com sucesso!",
                                   "Envio do XML da NFe: 21002 realizado com sucesso!", "Token NFe integrado com sucesso!",
                                   "Iniciando Busca de CTEs por Carga.", " ", "Busca de CTEs por Carga realizada com sucesso!", " ",
                                   "Iniciando Busca de MDFes por Carga.", " ", "Busca de MDFes por Carga realizada com sucesso!", " ",
                                   "Iniciando importação da Nota Fiscal de Entrada.", " "}));
    EXPECT_EQ(f->reLog->LineColor(linhasAntes), QColor(0, 0x80, 0));
    // Then the returned CT-e: this company has no automatic entry taxes, so the first one's key is
    // registered, the setting's text is kept on its order and no CT-e is imported.
    EXPECT_EQ(itens("NVL(CTE_LOG_ERROS, '-')"),
              QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte,-"));
    EXPECT_EQ(hostList("SELECT M.CHAVE FROM NOVRA_FIS.MDE_CONSULTARETORNO M"), hostList("SELECT CTE_CHAVE_ACESSO FROM NOVRA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 1"));
    EXPECT_EQ(sim.calls().back().operation, QStringLiteral("BuscarSituacaoCarga"));
    EXPECT_EQ(coluna(f, "CTE_NUMERO"), QStringList({"1", "2"}));
    EXPECT_EQ(coluna(f, "CTE_INTEGRADO"), QStringList({"SIM", "SIM"}));
    EXPECT_TRUE(f->btnVisualizaCTe->isEnabled());
    EXPECT_TRUE(f->btnVisualizaMDFe->isEnabled());
    EXPECT_EQ(comCursor, 6);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // One log row per upload, binding and fetch; the fetches' answers left out (one blank).
    EXPECT_EQ(logs() - logsAntes, 6);
    EXPECT_EQ(hostList("SELECT L.JSON_RETORNO FROM NOVRA_MAT.INTEGRACAO_LOG L JOIN NOVRA_MAT.INTEGRACAO_RECURSO R "
                       "ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO WHERE R.NOME_RECURSO IN ('BuscarCTesPorCarga', 'BuscarMDFesPorCarga')"),
              QStringLiteral(" , "));
    EXPECT_EQ(hostScalar("SELECT IDENTIFICADOR FROM NOVRA_MAT.INTEGRACAO_LOG WHERE CHAVE = '1' AND ID_INTEGRACAO_RECURSO = 703").toString(),
              QStringLiteral("IntegrarNotasFiscais: Romaneio(100) Pedido(1) Protocolo Integracao (7001)"));
    EXPECT_EQ(hostScalar("SELECT IDENTIFICADOR FROM NOVRA_MAT.INTEGRACAO_LOG WHERE CHAVE = '2' AND ID_INTEGRACAO_RECURSO = 702").toString(),
              QStringLiteral("EnviarArquivoXMLNFe: Romaneio(100) Nota Fiscal(21002)"));

    // A second "Resolve" uploads nothing: both orders are integrated.
    const int envios1 = chamadas("EnviarArquivoXMLNFe");
    f->btnResolveNFe->Click();
    EXPECT_EQ(chamadas("EnviarArquivoXMLNFe"), envios1);
    EXPECT_EQ(chamadas("BuscarCTesPorCarga"), 2);
}

TEST_F(MultiCTeResolve, ANoteWithoutItsFileStopsPhaseOneAndTheLoadIsStillRefreshed)
{
    TF_MultiCTe *f = enviada(2);
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 2");
    const int situacoes = chamadas("BuscarSituacaoCarga");
    f->btnResolveNFe->Click();
    const QStringList linhas = logLinhas(f);
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas.mid(linhas.size() - 2), QStringList({" ", "Erro ao resolver a Carga. (\r\nNão encontrado o Arquivo XML para a NFe: 21002\r\n)"}));
    EXPECT_EQ(f->reLog->LineColor(f->reLog->LineCount() - 1), QColor(0xFF, 0, 0));
    // The first note keeps what it got; nothing is fetched; the situation refresh still runs.
    EXPECT_EQ(itens("INTEGRADO"), QStringLiteral("1,0"));
    EXPECT_EQ(itens("TOKEN_NF"), QStringLiteral("NFE-000001,-"));
    EXPECT_EQ(chamadas("EnviarArquivoXMLNFe"), 1);
    EXPECT_EQ(chamadas("BuscarCTesPorCarga"), 0);
    EXPECT_EQ(chamadas("BuscarSituacaoCarga"), situacoes + 1);
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
}

TEST_F(MultiCTeResolve, AFileTheTmsHoldsAlreadyBindsItsFirstTokenWithoutLogOrStoredToken)
{
    // The first note's file handed to the TMS before, by another sending: its upload answers 500
    // with the token the TMS gave it then (NFE-000001).
    TF_MultiCTe *f = enviada(1);
    tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
    const auto antes = tms::nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), transporte.NovoHTTPRIO())
                           ->EnviarArquivoXMLNFe(arquivoNFe(21001).toUtf8());
    ASSERT_EQ(antes->CodigoMensagem(), 200);
    f->btnResolveNFe->Click();
    EXPECT_EQ(itens("TOKEN_NF"), QStringLiteral("-"));
    EXPECT_EQ(itens("INTEGRADO"), QStringLiteral("1"));
    EXPECT_EQ(noCorpo(corpos("IntegrarNotasFiscais").value(0), {"IntegrarNotasFiscais", "TokensXMLNotasFiscais", "TokenNF", "Token"}),
              antes->Objeto());
    EXPECT_EQ(logs(" WHERE ID_INTEGRACAO_RECURSO = 702"), 0);
    EXPECT_FALSE(logLinhas(f).join('\n').contains(QStringLiteral("Envio do XML da NFe")));
    EXPECT_EQ(itens("CTE_NUMERO"), QStringLiteral("1"));
}

TEST_F(MultiCTeResolve, ARefusedBindingKeepsTheOrderToIntegrateAndTheNextResolveUploadsAgain)
{
    // The second order's protocol is one the TMS does not know: its binding is refused (300).
    TF_MultiCTe *f = enviada(2);
    const QString protocolo = itens("PROTOCOLO_INTEGRACAO").section(QLatin1Char(','), 1, 1);
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET PROTOCOLO_INTEGRACAO = 9999 WHERE SEQUENCIAL_PEDIDO = 2");
    f->btnResolveNFe->Click();
    EXPECT_TRUE(logLinhas(f).last().startsWith(QStringLiteral("Erro ao resolver a Carga. (\r\nCódigo Retorno: 300 Mensagem: Pedido com o protocolo 9999")))
        << logLinhas(f).last().toStdString();
    EXPECT_EQ(itens("INTEGRADO"), QStringLiteral("1,0"));
    EXPECT_EQ(itens("TOKEN_NF"), QStringLiteral("NFE-000001,NFE-000002"));
    EXPECT_EQ(logs(" WHERE ID_INTEGRACAO_RECURSO = 703 AND RESOLVE_INTEGRACAO = 1 AND CHAVE = '2'"), 1);
    EXPECT_EQ(chamadas("BuscarCTesPorCarga"), 0);

    // Put right, the next "Resolve" uploads the second file again (the TMS answers 500 with its
    // token) and binds it; the pending log row is concluded.
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET PROTOCOLO_INTEGRACAO = :p WHERE SEQUENCIAL_PEDIDO = 2", {{"p", protocolo}});
    f->btnResolveNFe->Click();
    EXPECT_EQ(chamadas("EnviarArquivoXMLNFe"), 3);
    EXPECT_EQ(itens("INTEGRADO"), QStringLiteral("1,1"));
    EXPECT_EQ(logs(" WHERE ID_INTEGRACAO_RECURSO = 703 AND CHAVE = '2'"), 1);
    EXPECT_EQ(logs(" WHERE ID_INTEGRACAO_RECURSO = 703 AND RESOLVE_INTEGRACAO = 1"), 0);
    EXPECT_EQ(itens("CTE_NUMERO"), QStringLiteral("1,2"));
}

TEST_F(MultiCTeResolve, NotesCancelledOrDeniedAreNeverUploadedAndACancellationUnderWayIsFollowed)
{
    // The load sent with its one authorised note (a cancelled or denied note in the list would
    // keep the send's counter from reaching 1); the cancelled and denied notes come after.
    TF_MultiCTe *f = enviada(1);
    notaCompleta(3, 21003, {101}, QStringLiteral("C"));
    arquivo(3, 21003);
    notaCompleta(4, 21004, {101}, QStringLiteral("G"));
    arquivo(4, 21004);
    f->B_Localiza->Click();
    f->btnResolveNFe->Click();
    EXPECT_EQ(chamadas("EnviarArquivoXMLNFe"), 1);
    EXPECT_EQ(noCorpo(corpos("IntegrarNotasFiscais").value(0), {"IntegrarNotasFiscais", "protocolo", "protocoloIntegracaoPedido"}),
              itens("PROTOCOLO_INTEGRACAO"));

    // A cancellation under way: "Resolve" asks for its outcome and uploads nothing.
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET INTEGRADO = 0");
    host("UPDATE NOVRA_VEN.ROMANEIO_MULTICTE SET SITUACAO_CANCELAMENTO = 'E'");
    f->B_Localiza->Click();
    f->btnResolveNFe->Click();
    EXPECT_EQ(chamadas("EnviarArquivoXMLNFe"), 1);
    EXPECT_EQ(chamadas("ConsultarDetalhesCancelamentoDaCarga"), 1);
    EXPECT_TRUE(logLinhas(f).contains(QStringLiteral("Iniciando a Consulta do Cancelamento da Carga."))) << logLinhas(f).join('\n').toStdString();
}

TEST_F(MultiCTeResolve, TheStateLettersOfEveryCTeAndMDFeState)
{
    using C = tms::cte::SituacaoCTeSefaz;
    // The table of the CT-e state letters, value by value (all 18 values).
    const std::vector<std::pair<C, QString>> ctes = {
        {C::Autorizada, "A"},         {C::Cancelada, "C"},        {C::Inutilizada, "C"},
        {C::AnuladoGerencialmente, "C"}, {C::Denegada, "G"},      {C::Rejeitada, "R"},
        {C::Anulado, "R"},            {C::Pendente, "P"},         {C::EmCancelamento, "P"},
        {C::EmInutilizacao, "P"},     {C::AguardandoAssinatura, "P"}, {C::AguardandoAssinaturaCancelamento, "P"},
        {C::AguardandoAssinaturaInutilizacao, "P"}, {C::AguardandoEmissaoEmail, "P"}, {C::AguardandoNFSe, "P"},
        {C::ContingenciaFSDA, "P"},   {C::Enviada, "T"},          {C::EmDigitacao, "I"}};
    EXPECT_EQ(ctes.size(), 18u);
    for (const auto &caso : ctes) {
        tms::cte::CTe4 c;
        c.setSituacaoCTeSefaz(caso.first);
        EXPECT_EQ(LetraSituacaoCTe(c), caso.second) << int(caso.first);
    }
    // A state left out is no state (its flag never read as Autorizada).
    EXPECT_EQ(LetraSituacaoCTe(tms::cte::CTe4()), QString());

    using M = tms::mdfe::StatusMDFe;
    const std::vector<std::pair<M, QString>> mdfes = {
        {M::Todos, "P"},           {M::Pendente, "P"},    {M::Enviado, "P"},        {M::EmEncerramento, "P"},
        {M::EmCancelamento, "P"},  {M::EmitidoContingencia, "P"}, {M::AguardandoCompraValePedagio, "P"},
        {M::EventoInclusaoMotoristaEnviado, "P"}, {M::EmDigitacao, "D"}, {M::Rejeicao, "D"}, {M::Autorizado, "A"},
        {M::Encerrado, "A"},       {M::Cancelado, "C"}};
    EXPECT_EQ(mdfes.size(), 13u);
    for (const auto &caso : mdfes) {
        tms::mdfe::MDFe2 m;
        m.setStatusMDFe(caso.first);
        EXPECT_EQ(LetraSituacaoMDFe(m), caso.second) << int(caso.first);
    }
    EXPECT_EQ(LetraSituacaoMDFe(tms::mdfe::MDFe2()), QString());
}

TEST_F(MultiCTeResolve, TheStatesTheTmsReportsAreStoredAsTheirLettersAndAnAbsentOneAsNone)
{
    TF_MultiCTe *f = enviada(1);
    // By the road: the simulator issues the CT-e and the MDF-e in the state it is given.
    struct Caso {
        QString cte, mdfe, letraCTe, letraMDFe;
        bool visualizaCTe, visualizaMDFe;
    };
    const std::vector<Caso> casos = {{"Enviada", "Encerrado", "T", "A", false, true},
                                     {"Denegada", "Rejeicao", "G", "D", false, false},
                                     {"", "", "-", "-", false, false}};
    for (const Caso &c : casos) {
        sim.cteSituation(c.cte);
        sim.mdfeStatus(c.mdfe);
        // A document issued anew: the simulator's earlier ones set to the new state.
        for (int p = TmsSimulator::firstCTeProtocol(); sim.setCTeSituation(p, c.cte); ++p) {
        }
        host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_SITUACAO = NULL");
        f->btnResolveNFe->Click();
        EXPECT_EQ(itens("CTE_SITUACAO"), c.letraCTe) << c.cte.toStdString();
        EXPECT_EQ(f->btnVisualizaCTe->isEnabled(), c.visualizaCTe) << c.cte.toStdString();
        EXPECT_EQ(f->btnImprimeCTe->isEnabled(), c.visualizaCTe) << c.cte.toStdString();
        if (c.mdfe == QLatin1String("Encerrado")) {
            EXPECT_EQ(romaneioVivo("MDFE_SITUACAO"), c.letraMDFe);
            EXPECT_EQ(f->btnVisualizaMDFe->isEnabled(), c.visualizaMDFe);
            // A closed MDF-e is viewed: its PDF handed to "open".
            QStringList abertos;
            const TExecutorArquivo anterior = DefineExecutorArquivo([&abertos](const QString &verbo, const QString &arquivo) {
                abertos << verbo + QLatin1Char(' ') + QFileInfo(arquivo).fileName();
                return true;
            });
            f->btnVisualizaMDFe->Click();
            DefineExecutorArquivo(anterior);
            EXPECT_EQ(abertos, QStringList({"open Merge.pdf"})) << logLinhas(f).join('\n').toStdString();
        }
        host("UPDATE NOVRA_VEN.ROMANEIO_MULTICTE SET MDFE_SITUACAO = NULL");
    }
}

TEST_F(MultiCTeResolve, EveryPageIsReadAndACTeOfNoOrderOfTheLoadListChangesNothing)
{
    // An order of another shipper's sending in the same load, before this load list's two, with
    // its NF-e bound: the TMS issues three CT-e, and the page holds two (the number of notes).
    const int carga = adicionaNoSimulador(QStringLiteral("100"), 99, false);
    {
        tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
        auto nfe = tms::nfe::GetINFe(false, sim.serviceUrl() + QStringLiteral("/NFe.svc"), transporte.NovoHTTPRIO());
        const auto token = nfe->EnviarArquivoXMLNFe(arquivoNFe(29999).toUtf8());
        tms::nfe::Protocolos4 p;
        p.setprotocoloIntegracaoCarga(carga);
        p.setprotocoloIntegracaoPedido(TmsSimulator::firstOrderProtocol());
        tms::nfe::TokenNF2 t;
        t.setToken(token->Objeto());
        t.setTipoNotaFiscalIntegrada(tms::nfe::TipoNotaFiscalIntegrada::Faturamento);
        ASSERT_EQ(nfe->IntegrarNotasFiscais(&p, {&t})->CodigoMensagem(), 200);
    }
    TF_MultiCTe *f = enviada(2);
    f->btnResolveNFe->Click();
    // Pages from 0 and from 2; the CT-e of the other order (number 1) stored nowhere.
    const QList<QByteArray> buscas = corpos("BuscarCTesPorCarga");
    ASSERT_EQ(buscas.size(), 2);
    EXPECT_EQ(noCorpo(buscas[0], {"BuscarCTesPorCarga", "inicio"}), QStringLiteral("0"));
    EXPECT_EQ(noCorpo(buscas[1], {"BuscarCTesPorCarga", "inicio"}), QStringLiteral("2"));
    EXPECT_EQ(noCorpo(buscas[1], {"BuscarCTesPorCarga", "limite"}), QStringLiteral("2"));
    EXPECT_EQ(itens("CTE_NUMERO"), QStringLiteral("2,3"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_MULTICTE").toInt(), 2);

    // A CT-e the TMS issued for the load itself names no order: passed over with its key in black.
    const int protocoloCTe = sim.loadCTe(carga);
    ASSERT_GT(protocoloCTe, 0);
    f->btnResolveNFe->Click();
    const QStringList linhas = logLinhas(f);
    int linha = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith(QStringLiteral("O CTe de chave ")) && linhas[i].endsWith(QStringLiteral(" não informa o pedido a que pertence e não foi gravado.")))
            linha = i;
    ASSERT_GE(linha, 0) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas[linha].mid(15, 44).size(), 44);
    EXPECT_EQ(f->reLog->LineColor(linha), QColor(0, 0, 0));
    EXPECT_EQ(itens("CTE_NUMERO"), QStringLiteral("2,3"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Busca de MDFes por Carga realizada com sucesso!")));
}

TEST_F(MultiCTeResolve, AFetchAnsweredBelowTwoHundredIsAcceptedAndTheLastMDFeStays)
{
    TF_MultiCTe *f = enviada(1);
    f->btnResolveNFe->Click();
    ASSERT_EQ(romaneioVivo("MDFE_NUMERO"), QStringLiteral("1"));
    // A second MDF-e of the load, asked by hand at the TMS: the next "Resolve" keeps it, the last.
    {
        tms::TTransporteTMS transporte(TmsSimulator::defaultToken());
        tms::mdfe::MDFeManual2 pedido;
        pedido.setProtocolosDasCargas({romaneioVivo("PROTOCOLO_INTEGRACAO").toInt()});
        const auto r = tms::mdfe::GetIMDFe(false, sim.serviceUrl() + QStringLiteral("/MDFe.svc"), transporte.NovoHTTPRIO())->SolicitarEmissaoMDFe(&pedido);
        ASSERT_EQ(r->CodigoMensagem(), 200);
    }
    f->btnResolveNFe->Click();
    EXPECT_EQ(romaneioVivo("MDFE_NUMERO"), QStringLiteral("2"));

    // Answers with codes 0 to 199 are accepted as 200 is; 300 is refused and logged pending.
    const QByteArray kCTe = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe";
    const QString pedido = itens("PROTOCOLO_INTEGRACAO");
    for (int codigo : {0, 100, 199, 300}) {
        const QByteArray item = "<b:CTe><b:Chave>3526121122233300018157001000000" + QByteArray::number(700 + codigo)
                                + "1000000010</b:Chave><b:DataEmissao>26/12/2026 09:30:00</b:DataEmissao><b:Numero>" + QByteArray::number(500 + codigo)
                                + "</b:Numero><b:ProtocolosDePedidos xmlns:d=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><d:int>"
                                + pedido.toLatin1() + "</d:int></b:ProtocolosDePedidos><b:Serie>3</b:Serie><b:SituacaoCTeSefaz>Autorizada</b:SituacaoCTeSefaz></b:CTe>";
        sim.reply(QStringLiteral("CTe"), QStringLiteral("BuscarCTesPorCarga"),
                  TmsSimulator::result(codigo, QString(), "<a:Itens xmlns:b=\"" + kCTe + "\">" + item + "</a:Itens><a:NumeroTotalDeRegistro>1</a:NumeroTotalDeRegistro>",
                                       codigo < 300));
        f->btnResolveNFe->Click();
        if (codigo < 300) {
            EXPECT_EQ(itens("CTE_NUMERO"), QString::number(500 + codigo)) << codigo;
            EXPECT_EQ(itens("CTE_SERIE"), QStringLiteral("3")) << codigo;
            EXPECT_EQ(itens("TO_CHAR(CTE_DATA_EMISSAO, 'DD/MM/YYYY HH24:MI')"), QStringLiteral("26/12/2026 00:00")) << codigo;
        } else {
            EXPECT_EQ(itens("CTE_NUMERO"), QStringLiteral("699"));
            EXPECT_EQ(logLinhas(f).last(), QStringLiteral("Erro ao resolver a Carga. (\r\nCódigo Retorno: 300 Mensagem: \r\n)"));
            EXPECT_EQ(logs(" WHERE ID_INTEGRACAO_RECURSO = 704 AND RESOLVE_INTEGRACAO = 1"), 1);
        }
    }
}

TEST_F(MultiCTeResolve, APageWithAValueThatDoesNotReadIsNotWrittenAtAll)
{
    TF_MultiCTe *f = enviada(2);
    f->btnResolveNFe->Click();
    ASSERT_EQ(itens("CTE_NUMERO"), QStringLiteral("1,2"));
    // One answer of two CT-e whose second date does not read: neither is written, what the
    // earlier answer stored stays, and the error ends phase 1.
    const QStringList pedidos = itens("PROTOCOLO_INTEGRACAO").split(QLatin1Char(','));
    const auto cte = [](const QString &pedido, int numero, const char *data) {
        return "<b:CTe><b:Chave>3526121122233300018157001000000" + QByteArray::number(800 + numero) + "1000000010</b:Chave><b:DataEmissao>"
               + QByteArray(data) + "</b:DataEmissao><b:Numero>" + QByteArray::number(numero)
               + "</b:Numero><b:ProtocolosDePedidos xmlns:d=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><d:int>" + pedido.toLatin1()
               + "</d:int></b:ProtocolosDePedidos><b:Serie>1</b:Serie></b:CTe>";
    };
    sim.reply(QStringLiteral("CTe"), QStringLiteral("BuscarCTesPorCarga"),
              TmsSimulator::result(200, QString(),
                                   "<a:Itens xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\">"
                                       + cte(pedidos.value(0), 41, "27/12/2026 08:00:00") + cte(pedidos.value(1), 42, "amanhã")
                                       + "</a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>",
                                   true));
    const int mdfes = chamadas("BuscarMDFesPorCarga");
    f->btnResolveNFe->Click();
    // Phase 2 runs all the same: the second CT-e stored by the first "Resolve" is tried (the
    // first one's key was registered then).
    EXPECT_EQ(logLinhas(f).mid(logLinhas(f).size() - 3),
              QStringList({"Erro ao resolver a Carga. (\r\nData de emissão inválida no CTe retornado pelo TMS: amanhã.\r\n)",
                           "Iniciando importação da Nota Fiscal de Entrada.", " "}));
    EXPECT_EQ(itens("CTE_NUMERO"), QStringLiteral("1,2"));
    EXPECT_EQ(itens("CTE_SITUACAO"), QStringLiteral("A,A"));
    EXPECT_EQ(chamadas("BuscarMDFesPorCarga"), mdfes);
    // The lists were read again after the failed fetch.
    EXPECT_EQ(coluna(f, "CTE_NUMERO"), QStringList({"1", "2"}));
}

// The view and print commands on stored documents: the executor of the desktop's verbs stood in
// for, the PDFs written by the simulator's one-page maker in page sizes of their own.
class MultiCTeDocumentos : public MultiCTe {
protected:
    void SetUp() override
    {
        MultiCTe::SetUp();
        m_anterior = DefineExecutorArquivo([this](const QString &verbo, const QString &arquivo) {
            QFile f(arquivo);
            f.open(QIODevice::ReadOnly);
            entregues.push_back({verbo, arquivo, f.readAll()});
            return true;
        });
        integracao(1, 100, QStringLiteral("Nova"), QVariant(), 5001, QStringLiteral("A"));
        for (int i = 1; i <= 4; ++i) {
            nota(i, 21000 + i, QStringLiteral("A"));
            item(i, 100, i, 1, 5001, QStringLiteral("A"));
            pdf("ITEM_MULTICTE", "CTE_PDF", "ID_ITEM_MULTICTE", i, services::onePagePdf("DACTE", 300 + 100 * i, 800, 72, 720));
        }
        pdf("ROMANEIO_MULTICTE", "MDFE_PDF", "ID_ROMANEIO_MULTICTE", 1, services::onePagePdf("DAMDFE", 842, 595, 72, 500));
    }
    void TearDown() override
    {
        DefineExecutorArquivo(m_anterior);
        MultiCTe::TearDown();
    }
    void pdf(const char *tabela, const char *coluna, const char *chave, int id, const QByteArray &bytes)
    {
        host(QStringLiteral("UPDATE NOVRA_VEN.%1 SET %2 = :b WHERE %3 = :i").arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(chave)),
             {{"b", bytes}, {"i", id}});
    }
    // The widths of the pages of a PDF, in order (each page object carries its MediaBox).
    static QList<int> larguras(const QByteArray &pdf)
    {
        QList<int> v;
        static const QRegularExpression caixa(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+(\\d+)"));
        auto it = caixa.globalMatch(QString::fromLatin1(pdf));
        while (it.hasNext())
            v << it.next().captured(1).toInt();
        return v;
    }
    void marca(TF_MultiCTe *f, int nota)
    {
        ASSERT_TRUE(f->Q_NotasFiscais->Locate(QStringLiteral("ID_NOTA_FISCAL"), nota));
        f->Q_NotasFiscais->Edit();
        f->Q_NotasFiscais->FieldByName(QStringLiteral("SEL"))->SetValue(1);
        f->Q_NotasFiscais->Post();
    }
    struct Entrega {
        QString verbo, arquivo;
        QByteArray conteudo;
    };
    std::vector<Entrega> entregues;
    TExecutorArquivo m_anterior;
};

TEST_F(MultiCTeDocumentos, TheTickedCTeAreMergedInGridOrderAndOpenedOrPrintedOnce)
{
    TF_MultiCTe *f = abre();
    ASSERT_TRUE(f->btnVisualizaCTe->isEnabled());
    // Nothing ticked.
    f->btnVisualizaCTe->Click();
    EXPECT_EQ(f->reLog->Lines(), QStringList({" ", "Erro ao Visualizar CTe. (\r\nNão foi selecionado nenhum CTe para está operação. Por favor selecione ao menos um CTe\r\n)"}));
    EXPECT_EQ(f->reLog->LineColor(1), QColor(0xFF, 0, 0));
    EXPECT_TRUE(entregues.empty());

    // Three ticked (in reverse order of ticking): one file, their pages in grid order (widths
    // 400, 500 and 700 of notes 1, 2 and 4), handed once to "open"; "Imprimir" to "print".
    marca(f, 4);
    marca(f, 1);
    marca(f, 2);
    f->btnVisualizaCTe->Click();
    ASSERT_EQ(entregues.size(), 1u) << f->reLog->Lines().join('\n').toStdString();
    EXPECT_EQ(entregues[0].verbo, QStringLiteral("open"));
    EXPECT_EQ(QFileInfo(entregues[0].arquivo).fileName(), QStringLiteral("Merge.pdf"));
    EXPECT_EQ(entregues[0].arquivo, sys::privateTempDir() + QStringLiteral("/Merge.pdf"));
    EXPECT_EQ(larguras(entregues[0].conteudo), QList<int>({400, 500, 700}));
    // Each document's file in the workspace's own folder, removed with it.
    const QString pasta = f->PastaPDFs();
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/CTe_901.PDF")));
    f->btnImprimeCTe->Click();
    ASSERT_EQ(entregues.size(), 2u);
    EXPECT_EQ(entregues[1].verbo, QStringLiteral("print"));
    EXPECT_EQ(larguras(entregues[1].conteudo), QList<int>({400, 500, 700}));

    // The MDF-e of the live row, alone.
    f->btnVisualizaMDFe->Click();
    ASSERT_EQ(entregues.size(), 3u);
    EXPECT_EQ(entregues[2].verbo, QStringLiteral("open"));
    EXPECT_EQ(larguras(entregues[2].conteudo), QList<int>({842}));
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/MDFe_312.PDF")));
    f->btnImprimeMDFe->Click();
    ASSERT_EQ(entregues.size(), 4u);
    EXPECT_EQ(entregues[3].verbo, QStringLiteral("print"));

    // The workspace's files go with it.
    delete F_MultiCTe;
    F_MultiCTe = nullptr;
    EXPECT_FALSE(QFileInfo::exists(pasta));
    EXPECT_FALSE(QFileInfo::exists(entregues[0].arquivo));
}

// A ticked CT-e fetched without its PDF is left out with its message; the others (notes 1 and 4,
// widths 400 and 700) are merged and viewed.
TEST_F(MultiCTeDocumentos, ATickedCTeWithoutItsPdfIsSkippedAndTheOthersViewed)
{
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_PDF = NULL WHERE ID_ITEM_MULTICTE = 2");
    TF_MultiCTe *f = abre();
    marca(f, 1);
    marca(f, 2);
    marca(f, 4);
    f->btnVisualizaCTe->Click();
    ASSERT_EQ(entregues.size(), 1u) << f->reLog->Lines().join('\n').toStdString();
    EXPECT_EQ(entregues[0].verbo, QStringLiteral("open"));
    EXPECT_EQ(larguras(entregues[0].conteudo), QList<int>({400, 700}));
    EXPECT_TRUE(f->reLog->Lines().contains(QStringLiteral("O CTe 902 não possui PDF armazenado e não foi incluído.")))
        << f->reLog->Lines().join('\n').toStdString();
}

TEST_F(MultiCTeDocumentos, WithoutAPdfToWriteNothingIsHandedOn)
{
    // Ticked rows whose CT-e has no number.
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_NUMERO = NULL WHERE ID_ITEM_MULTICTE IN (2, 3)");
    TF_MultiCTe *f = abre();
    marca(f, 2);
    marca(f, 3);
    f->btnImprimeCTe->Click();
    EXPECT_EQ(f->reLog->Lines().last(), QStringLiteral("Erro ao Imprimir CTe. (\r\nNenhum arquivo pdf foi gerado.\r\n)"));

    // A stored file that is not a PDF is refused, the merge not tried.
    pdf("ITEM_MULTICTE", "CTE_PDF", "ID_ITEM_MULTICTE", 1, QByteArray("<html>erro</html>"));
    marca(f, 1);
    f->btnVisualizaCTe->Click();
    EXPECT_EQ(f->reLog->Lines().last(),
              QStringLiteral("Erro ao Visualizar CTe. (\r\nFalha ao gravar o arquivo PDF. o documento armazenado não é um arquivo PDF.\r\n)"));
    // An MDF-e stored without its PDF gives no file.
    pdf("ROMANEIO_MULTICTE", "MDFE_PDF", "ID_ROMANEIO_MULTICTE", 1, QByteArray());
    f->btnImprimeMDFe->Click();
    EXPECT_EQ(f->reLog->Lines().last(), QStringLiteral("Erro ao Imprimir MDFe. (\r\nNenhum arquivo pdf foi gerado.\r\n)"));
    EXPECT_EQ(f->reLog->LineColor(f->reLog->LineCount() - 1), QColor(0xFF, 0, 0));
    EXPECT_TRUE(entregues.empty());

    // The buttons follow the first row's CT-e and the load's MDF-e: a handler whose button is
    // disabled does nothing.
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_SITUACAO = 'T'");
    host("UPDATE NOVRA_VEN.ROMANEIO_MULTICTE SET MDFE_SITUACAO = 'P'");
    f->B_Localiza->Click();
    const int linhas = f->reLog->LineCount();
    f->btnVisualizaCTeClick(nullptr);
    f->btnVisualizaMDFeClick(nullptr);
    EXPECT_FALSE(f->btnVisualizaCTe->isEnabled());
    EXPECT_FALSE(f->btnImprimeMDFe->isEnabled());
    EXPECT_EQ(f->reLog->LineCount(), linhas);
}

TEST(MultiCTeArquivo, TheUploadIsTheFilesTextAsUtf16CodeUnits)
{
    // In "Ação", ç is U+00E7 and ã U+00E3: each one code unit, low byte first.
    const QByteArray esperado("<\0?\0x\0m\0l\0", 10);
    struct Caso {
        QVariant arquivo;
        QByteArray acentos;  // the UTF-16LE of "Ação"
    };
    const QByteArray acao("A\0\xE7\0\xE3\0o\0", 8);
    const std::vector<Caso> casos = {
        // Text as the database returns it.
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><x>Ação</x>"), acao},
        // Bytes in UTF-8, declared or not.
        {QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><x>A\xC3\xA7\xC3\xA3o</x>"), acao},
        {QByteArray("<?xml version=\"1.0\"?><x>A\xC3\xA7\xC3\xA3o</x>"), acao},
        // Bytes in the single-byte code page they declare.
        {QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><x>A\xE7\xE3o</x>"), acao},
    };
    for (const Caso &c : casos) {
        const QByteArray corpo = TextoParaStreamBody(c.arquivo);
        EXPECT_TRUE(corpo.startsWith(esperado));
        EXPECT_FALSE(corpo.startsWith("\xFF\xFE"));
        EXPECT_TRUE(corpo.contains(c.acentos)) << corpo.toHex().toStdString();
        EXPECT_EQ(corpo.size() % 2, 0);
    }
    // Bytes that are not in the encoding they declare are refused, never sent garbled.
    EXPECT_THROW(TextoParaStreamBody(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><x>A\xE7\xE3o</x>")), Exception);
}

}  // namespace
