// The multi-CT-e workspace on fixture load lists: its header and grid for each integration state,
// the selection commands, the log, and its connection to the transport-management simulator
// (endpoints, token, acceptance ranges, the integration log, the settings check and the load
// situation refresh).
#include "ModuleFixture.h"
#include "TmsGolden.h"
#include "TmsSimulator.h"

#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"
#include "transport/multicte/U_MultiCTe.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/IMDFe.h"
#include "transport/tms/INFe.h"
#include "vcl/Forms.h"

#include <QApplication>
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
            EXPECT_EQ(RetornoAceito(ops[o], RetornoTMS{true, codigo, true, QString()}), esperado) << NomeOperacao(ops[o]).toStdString() << " " << codigo;
            // Status false: a code below 300 is a refusal; a 500 within the range stands on its code.
            EXPECT_EQ(RetornoAceito(ops[o], RetornoTMS{true, codigo, false, QString()}), esperado && codigo >= 300)
                << NomeOperacao(ops[o]).toStdString() << " " << codigo << " Status false";
        }
        // An absent code is never read as 0.
        EXPECT_FALSE(RetornoAceito(ops[o], RetornoTMS{false, 0, true, QString()})) << NomeOperacao(ops[o]).toStdString();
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

TEST_F(MultiCTe, OnlyHttpsReachesTheServiceOutsideThisMachine)
{
    struct Caso {
        QString url;
        bool loopbackPermitido;
        bool aceito;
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
        bool aceito = true;
        try {
            ConfereEndereco(c.url);
        } catch (const std::exception &) {
            aceito = false;
        }
        EXPECT_EQ(aceito, c.aceito) << c.url.toStdString();
    }
    // Refused before anything is sent.
    sys::setSetting(QStringLiteral("tms/http_loopback"), false);
    nota(1, 21001, QStringLiteral("A"));
    TF_MultiCTe *f = abre();
    EXPECT_ANY_THROW(f->ChamaServico(tsNFe, &tms::nfe::GetINFe, [](tms::nfe::INFe &s) { return s.EnviarArquivoXMLNFe(QByteArray("x")); }));
    EXPECT_TRUE(sim.calls().empty());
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
    // An absent code is a refusal, logged with no code.
    EXPECT_THROW(f->ConfereRetorno(OperacaoTMS::AdicionarCarga, QStringLiteral("1"), QString(), QStringLiteral("Adicionar Cargar: Romaneio(100) Nota Fiscal (21001) )"),
                                   RetornoTMS{false, 0, true, QStringLiteral("sem código")}),
                 Exception);
    EXPECT_EQ(logs(" WHERE ID_INTEGRACAO_RECURSO = 701 AND RESOLVE_INTEGRACAO = 1 AND MENSAGEM_RETORNO = ' - sem código'"), 1);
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

}  // namespace
