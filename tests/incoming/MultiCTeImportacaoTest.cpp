// The CT-e a load's orders got back from the TMS, imported by the multi-CT-e workspace as incoming
// invoices with no window and no box: each authorised CT-e of an authorised note registered once
// among the received documents and imported through the form of its layout; the settings'
// refusals ending the run; every failure on its order's row and in red; the unattended switch
// and the application's handler given back. The CT-e texts are the bindings' fixtures; expected
// texts are the system's own messages, written out here.
#include "MultiCteFixture.h"
#include "sys/Application.h"
#include "transport/multicte/U_MultiCTe.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QChildEvent>
#include <QCoreApplication>

namespace {

using namespace multicte_teste;

const QString kIniciando = QStringLiteral("Iniciando importação da Nota Fiscal de Entrada.");
const QString kImportada = QStringLiteral("Nota Fiscal de Entrada importada com sucesso.");
const QString kInconsistencias = QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada.");

// The carrier's CT-e 4.00 made another one: its number (in the key too) and its layout.
QString outroCte(const QString &xml, int numero, const QString &versao)
{
    QString x = xml;
    const QString de = QStringLiteral("%1").arg(98765, 9, 10, QLatin1Char('0'));
    const QString para = QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
    x.replace(de + QLatin1Char('1'), para + QLatin1Char('1'));
    x.replace(QStringLiteral("<nCT>98765</nCT>"), QStringLiteral("<nCT>%1</nCT>").arg(numero));
    x.replace(QStringLiteral("<nFat>98765</nFat>"), QStringLiteral("<nFat>%1</nFat>").arg(numero));
    x.replace(QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"%1\"").arg(versao));
    return chaves::comDigitoNoId(x);
}

class ImportacaoMultiCTe : public MultiCteFixture {
protected:
    void SetUp() override
    {
        MultiCteFixture::SetUp();
        host("UPDATE NOVRA_FIS.EMPRESA SET CGC = CNPJ WHERE CODIGO_EMPRESA = 1");
        host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'Venda')");
        host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (500, 1500, 'Mercado Um')");
        host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, UF_PLACA, SEQUENCIAL_TRANSPORTADORA) "
             "VALUES (100, 1, 'ABC1D23', 'SP', 7)");
        cadastrosDoCte();
        anterior = [](std::exception_ptr) {};
        Application()->OnException = anterior;
    }
    void TearDown() override
    {
        delete F_MultiCTe;
        F_MultiCTe = nullptr;
        Application()->OnException = nullptr;
        MultiCteFixture::TearDown();
    }
    // A note of load list 100 (its order numbered after it) and the order's CT-e as the fetch
    // stored it; the order's protocol is 7000 + the note.
    void notaComCte(int id, const char *situacao, const QString &xml, const char *situacaoCte = "A", const QDate &emissao = QDate(2024, 3, 18))
    {
        host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO) "
             "VALUES (:p, :n, 100, 1, 1)",
             {{"p", id}, {"n", id + 1000}});
        host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, ID_ENTIDADE_DEST, NOME_DEST, "
             "VALOR_TOTAL) VALUES (:i, :s, 1, :n, '1', 'NFE', 500, 'Mercado Um', :v)",
             {{"i", id}, {"s", QString::fromLatin1(situacao)}, {"n", 21000 + id}, {"v", 1000.0 * id + 0.25}});
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) "
             "VALUES (:i, :i, 1, 100, :i)",
             {{"i", id}});
        const QString chave = xml.isEmpty() ? QStringLiteral("3524031122233300014457001%1").arg(id, 19, 10, QLatin1Char('0')) : chaveDe(xml);
        insereLinha(QStringLiteral("NOVRA_VEN.ITEM_MULTICTE"),
                    {{"ID_ITEM_MULTICTE", id},
                     {"SEQUENCIAL_ROMANEIO", 100},
                     {"SEQUENCIAL_PEDIDO", id},
                     {"INTEGRADO", 1},
                     {"PROTOCOLO_INTEGRACAO", 7000 + id},
                     {"PROTOCOLO_INTEGRACAO_CARGA", 5001},
                     {"CTE_NUMERO", 98760 + id},
                     {"CTE_SERIE", 1},
                     {"CTE_CHAVE_ACESSO", chave},
                     {"CTE_DATA_EMISSAO", QDateTime(emissao, QTime(9, 12, 44))},
                     {"CTE_SITUACAO", QString::fromLatin1(situacaoCte)},
                     {"CTE_XML", xml.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(xml)}});
    }
    QString chaveDaNota(int id) { return hostScalar("SELECT CTE_CHAVE_ACESSO FROM NOVRA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = :i", {{"i", id}}).toString(); }
    TF_MultiCTe *abre()
    {
        delete F_MultiCTe;
        F_MultiCTe = CreateForm<TF_MultiCTe>();
        F_MultiCTe->FSequencialRomaneio = 100;
        F_MultiCTe->FormShow();
        return F_MultiCTe;
    }
    // The phase run on the workspace: the log lines it wrote.
    QStringList importa()
    {
        TF_MultiCTe *f = F_MultiCTe ? F_MultiCTe : abre();
        const int antes = f->reLog->LineCount();
        f->ImportaCTesRetornados();
        EXPECT_FALSE(ImportacaoAutomatica);
        EXPECT_FALSE(ImportacaoMultiCTeEmAndamento);
        EXPECT_TRUE(Application()->OnException) << "the previous handler is back";
        EXPECT_EQ(F_Nota_Entrada_Novo, nullptr);
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
        return f->reLog->Lines().mid(antes);
    }
    int registrados() { return hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.MDE_CONSULTARETORNO").toInt(); }
    int notasDaChave(const QString &chave)
    {
        return hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :c", {{"c", chave}}).toInt();
    }
    std::function<void(std::exception_ptr)> anterior;
};

// Two authorised CT-e, neither registered (a 4.00 and the same carrier's 3.00, both through the
// current form with the account and cost object of the settings), beside a CT-e not authorised,
// a note cancelled and a key already registered: the two are registered, imported with an empty
// error text, each with its green line; the register row as the workflow writes it, column by
// column; a second run imports nothing.
TEST_F(ImportacaoMultiCTe, AuthorisedCteAreRegisteredAndImportedOnce)
{
    parametros(1, 4, 3102, 77);
    const QString v400 = cte400QueFecha();
    const QString v300 = outroCte(v400, 98766, QStringLiteral("3.00"));
    ASSERT_NE(chaveDe(v400), chaveDe(v300));
    notaComCte(1, "A", v400);
    notaComCte(2, "T", v300);
    notaComCte(3, "A", outroCte(v400, 98767, QStringLiteral("4.00")), "C");
    notaComCte(4, "C", outroCte(v400, 98768, QStringLiteral("4.00")));
    notaComCte(5, "A", outroCte(v400, 98769, QStringLiteral("4.00")));
    insereLinha(QStringLiteral("NOVRA_FIS.MDE_CONSULTARETORNO"), {{"ID_MDECONSULTARETORNO", 5}, {"CODIGO_EMPRESA", 1}, {"CHAVE", chaveDaNota(5)}});
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = 'antigo'");

    const QStringList linhas = importa();
    EXPECT_EQ(linhas, QStringList({kIniciando, " ", kImportada, " ", kIniciando, " ", kImportada, " "}));
    EXPECT_EQ(F_MultiCTe->reLog->LineColor(F_MultiCTe->reLog->LineCount() - 2), QColor(0, 0x80, 0));
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(erro(7000 + id), QString());
        EXPECT_EQ(notasDaChave(chaveDaNota(id)), 1);
        // The cost distribution of the current form's unattended import: the settings' account and cost object.
        EXPECT_EQ(hostList("SELECT O.CODIGO_EMPENHO || '/' || O.CODIGO_OBJETO_CUSTO FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
                           "JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = :c "
                           "GROUP BY O.CODIGO_EMPENHO, O.CODIGO_OBJETO_CUSTO",
                           {{"c", chaveDaNota(id)}}),
                  QStringLiteral("3102/77"));
    }
    EXPECT_EQ(hostList("SELECT CODIGO_FORNECEDOR || '/' || SEQUENCIAL_CATEGORIA_ENTRADA || '/' || ESPECIE || '/' || TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY') "
                       "FROM NOVRA_MAT.NOTA_ENTRADA ORDER BY NOTA_ENTRADA"),
              QStringLiteral("13/1/CTe/%1,13/1/CTe/%1").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    for (int id : {3, 4, 5})
        EXPECT_EQ(erro(7000 + id), QStringLiteral("antigo")) << id;
    EXPECT_EQ(notasDaChave(chaveDaNota(5)), 0);

    // The register row of the first CT-e: its key, the note's company, the CT-e's emission,
    // series, number and situation, the NF-e's total (in cents), the company as issuer.
    EXPECT_EQ(registrados(), 3);
    const QString linha = hostList("SELECT CODIGO_EMPRESA || '|' || TO_CHAR(DHEMI, 'DD/MM/YYYY HH24:MI:SS') || '|' || TIPO_CONSULTA || '|' || SERIE || '|' || NNF "
                       "|| '|' || SITUACAO_NFE || '|' || TO_CHAR(VALOR_TOTAL * 100) || '|' || CNPJ_EMITENTE || '|' || NOME_EMITENTE || '|' "
                       "|| CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO || ARQUIVO_XML_INVALIDO || CHAVE_IMPORTADAMANUAL || '|' "
                       "|| WEBSERVICE_RETORNO || '|' || TO_CHAR(DATA_HORA_CRIACAO, 'DD/MM/YYYY') FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :c",
                       {{"c", chaveDaNota(1)}});
    EXPECT_EQ(linha.toStdString(), QStringLiteral("1|18/03/2024 09:12:44|CTE|1|98761|A|100025|60701190000104|Frigorífico Um|SSSNN|Inserção Multi Cte|%1")
                  .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))).toStdString());

    // Again: every key is registered, nothing is imported or logged.
    EXPECT_EQ(importa(), QStringList());
    EXPECT_EQ(registrados(), 3);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 2);
    EXPECT_TRUE(dialogs->shown.empty());
}

// Each missing setting ends the run at the first CT-e, its text on that order, its key
// registered; the second CT-e is not touched. A CT-e issued on the first day of the automatic
// taxes goes past the date (the case above imports on that day).
TEST_F(ImportacaoMultiCTe, AMissingSettingEndsTheRunWithTheKeyRegistered)
{
    const struct {
        const char *caso;
        QDate inicio;
        QVariant categoria, conta, objeto;
        QString esperado;
    } casos[] = {
        {"automatic taxes off", QDate(), 1, 3101, 0, kImpostoDesligado},
        {"issued the day before they start", QDate(2024, 3, 19), 1, 3101, 0, kAnterior},
        {"category 0", QDate(2024, 3, 18), 0, 3101, 0, kCategoria},
        {"account 0", QDate(2024, 3, 18), 1, 0, 0, kConta},
        {"cost centres without cost object", QDate(2024, 3, 18), 1, 3102, 0, kObjeto},
    };
    int id = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        impostoAutomatico(c.inicio);
        parametros(c.categoria, 4, c.conta, c.objeto);
        ++id;  // apart: the order an argument list is evaluated in is the compiler's
        notaComCte(id, "A", outroCte(cte400QueFecha(), 90000 + id, QStringLiteral("4.00")));
        const int primeiro = id;
        ++id;
        notaComCte(id, "A", outroCte(cte400QueFecha(), 90000 + id, QStringLiteral("4.00")));
        const int antes = registrados();
        EXPECT_EQ(importa(), QStringList({kIniciando, " "}));
        EXPECT_EQ(erro(7000 + primeiro), c.esperado);
        EXPECT_EQ(erro(7000 + id), QString());
        EXPECT_EQ(registrados(), antes + 1);
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :c", {{"c", chaveDaNota(primeiro)}}).toInt(), 1);
        // The second CT-e is registered by the next run only: keep this case's pair out of it.
        host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_SITUACAO = 'C' WHERE ID_ITEM_MULTICTE IN (:a, :b)", {{"a", primeiro}, {"b", id}});
    }
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 0);
    EXPECT_TRUE(dialogs->shown.empty());
}

// What refuses one CT-e is kept on its order with the red line, and the next one is imported: a
// CT-e whose instalments miss its total (refused inside the current form's save), one with no
// stored text, one of layout 2.00 (the earlier form's own refusal: its messages begin
// "Importação não realizada!"), one that is no XML at all.
TEST_F(ImportacaoMultiCTe, EachFailureIsKeptOnItsOrderAndTheNextCteIsImported)
{
    const QString cte200 = fixture("cte200_normal.xml");
    notaComCte(1, "A", fixture("cte400_normal.xml"));
    notaComCte(2, "A", QString());
    notaComCte(3, "A", cte200);
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_XML = 'isto não é XML', CTE_CHAVE_ACESSO = '35240311222333000144570010000000041000000040' WHERE ID_ITEM_MULTICTE = 2");
    notaComCte(4, "A", QString());
    notaComCte(5, "A", outroCte(cte400QueFecha(), 98770, QStringLiteral("4.00")));

    const QStringList linhas = importa();
    EXPECT_EQ(linhas, QStringList({kIniciando, " ", kInconsistencias, " ", kIniciando, " ", kInconsistencias, " ", kIniciando, " ", kInconsistencias, " ",
                                   kIniciando, " ", kInconsistencias, " ", kIniciando, " ", kImportada, " "}));
    EXPECT_EQ(F_MultiCTe->reLog->LineColor(F_MultiCTe->reLog->LineCount() - 10), QColor(0xFF, 0, 0));
    EXPECT_EQ(erro(7001), QStringLiteral("Erro ao importar nota 98765 - Valor dos Títulos não confere com os itens da nota."));
    EXPECT_TRUE(erro(7002).startsWith(QStringLiteral("Erro ao importar XML: "))) << erro(7002).toStdString();
    EXPECT_TRUE(erro(7002).endsWith(QStringLiteral(" - Chave de Acesso: 35240311222333000144570010000000041000000040"))) << erro(7002).toStdString();
    EXPECT_TRUE(erro(7003).startsWith(QStringLiteral("Importação não realizada!"))) << erro(7003).toStdString();
    EXPECT_EQ(erro(7004), QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + chaveDaNota(4) + QStringLiteral(" não encontrada!"));
    EXPECT_EQ(erro(7005), QString());
    EXPECT_EQ(hostList("SELECT CHAVE_ACESSO_NFE FROM NOVRA_MAT.NOTA_ENTRADA"), chaveDaNota(5));
    // Every key stays registered: the failed ones are left to the incoming workspace.
    EXPECT_EQ(registrados(), 5);
    EXPECT_EQ(importa(), QStringList());
    EXPECT_TRUE(dialogs->shown.empty());
}

// An error that reaches the application's handler while a CT-e is imported lands on that order
// and shows nothing; afterwards the handler is the one that was there before.
TEST_F(ImportacaoMultiCTe, AnErrorReachingTheApplicationDuringAnImportIsKeptOnItsOrder)
{
    notaComCte(1, "A", cte400QueFecha());
    TF_MultiCTe *f = abre();
    // The hidden incoming workspace the import makes is the moment an event handler fails.
    struct Falha : QObject {
        bool feita = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::ChildAdded && !feita) {
                feita = true;
                try {
                    throw Exception(QStringLiteral("Falha num evento durante a importação."));
                } catch (...) {
                    Application()->HandleException(std::current_exception());
                }
            }
            return false;
        }
    } falha;
    f->installEventFilter(&falha);
    bool chamado = false;
    anterior = [&](std::exception_ptr) { chamado = true; };
    Application()->OnException = anterior;
    EXPECT_EQ(importa(), QStringList({kIniciando, " ", kImportada, " "}));
    EXPECT_TRUE(falha.feita);
    EXPECT_EQ(erro(7001), QStringLiteral("Falha num evento durante a importação."));
    EXPECT_FALSE(chamado);
    Application()->HandleException(std::make_exception_ptr(Exception(QStringLiteral("depois"))));
    EXPECT_TRUE(chamado) << "the handler from before the import is back";
    f->removeEventFilter(&falha);
    EXPECT_TRUE(dialogs->shown.empty());
}

// Without the incoming-invoice screen switched on, the hidden workspace refuses with its own text
// (no box), kept on the order.
TEST_F(ImportacaoMultiCTe, TheIncomingScreenSwitchedOffIsKeptOnTheOrder)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0");
    notaComCte(1, "A", cte400QueFecha());
    EXPECT_EQ(importa(), QStringList({kIniciando, " ", kInconsistencias, " "}));
    EXPECT_TRUE(erro(7001).startsWith(QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela!"))) << erro(7001).toStdString();
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
