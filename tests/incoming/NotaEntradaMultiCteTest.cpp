// The workspace's "Multi CTe" tab on rows the transport workflow would leave: the list of open
// CT-e of both tables with their received document and note, the import of the current row with
// every refusal and error kept on the row (no box ever shown), the unattended switch and the
// error handler given back, and the positioning on the row's document or note. Expected texts
// are the system's own messages, written out here.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "../transport/TmsCteCadastros.h"
#include "TestSupport.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Pesquisa.h"
#include "sys/Application.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString fixture(const char *nome)
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? chaves::comDigitoNoId(QString::fromUtf8(f.readAll())) : QString();
}

QString chaveDe(const QString &xml)
{
    return QRegularExpression(QStringLiteral("Id=\"CTe([0-9]{44})\"")).match(xml).captured(1);
}

// A key of its own for a row whose text is not a document.
QString chave(int n) { return QStringLiteral("5126121122233300018157001000000%1").arg(n, 13, 10, QLatin1Char('0')); }

const QString kCategoria = QStringLiteral("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
                                          "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".");
const QString kConta = QStringLiteral("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\r"
                                      "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\".");
const QString kObjeto = QStringLiteral("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\r"
                                       "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\".");
const QString kImpostoDesligado = QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte");
const QString kAnterior = QStringLiteral("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático");

class MultiCte : public NotaEntradaWorkspaceFixture {
protected:
    void SetUp() override
    {
        NotaEntradaWorkspaceFixture::SetUp();
        host("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_IMPOSTO_ENTRADA_AUTO = :D", {{"D", QDateTime(QDate(2024, 3, 18), QTime(0, 0))}});
        host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (3101, '3101', 1, 'Fretes', 0)");
        host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (3102, '3102', 1, 'Fretes CC', 1)");
        host("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (77, 'Logística')");
        parametros(1, 4, 3101, 0);
        // The company's state, as the document manager's parameters give it.
        insereLinha(QStringLiteral("NOVRA_NFE.PARAMETROS"), {{"CODIGO_EMPRESA", 1}, {"EDOC_DELIMITADOR", QStringLiteral("|")}, {"IDENTIFICACAO_AMBIENTE_NFE", 2}});
        cria();
        ws->FormShow();
        for (TEdit *e : {ws->cxDataInicialMultiCTE, ws->cxDataFinalMultiCTE})
            e->setText(QStringLiteral("18/03/2024"));
        ws->cxDataInicialMultiCTE->setText(QStringLiteral("01/03/2024"));
        ws->cxDataFinalMultiCTE->setText(QStringLiteral("31/03/2024"));
        anterior = [](std::exception_ptr) {};
        Application()->OnException = anterior;
    }
    void TearDown() override
    {
        Application()->OnException = nullptr;
        NotaEntradaWorkspaceFixture::TearDown();
    }
    void parametros(QVariant categoria, QVariant complementar, QVariant conta, QVariant objeto)
    {
        host("UPDATE NOVRA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = :C, MULTICTE_COMP_CATEGORIA = :K, MULTICTE_CONTA_CONTABIL = :A, "
             "MULTICTE_OBJETO_CUSTO = :O WHERE CODIGO_EMPRESA = 1",
             {{"C", categoria}, {"K", complementar}, {"A", conta}, {"O", objeto}});
    }
    // An open CT-e row of the load's table (or the complementary one), issued on a day.
    void linha(int id, int protocolo, const QString &chaveAcesso, const QDate &emissao, const QString &xml, bool complementar = false, int finalizado = 0,
               const char *situacao = "A")
    {
        QVariantMap v{{"PROTOCOLO_INTEGRACAO", protocolo},
                      {"CTE_NUMERO", 98765},
                      {"CTE_SERIE", 1},
                      {"CTE_CHAVE_ACESSO", chaveAcesso},
                      {"CTE_DATA_EMISSAO", QDateTime(emissao, QTime(9, 12))},
                      {"CTE_SITUACAO", QString::fromLatin1(situacao)},
                      {"CTE_XML", xml},
                      {"CTE_FINALIZADO", finalizado}};
        if (complementar) {
            v.insert(QStringLiteral("ID_MULTICTE_COMPLEMENTAR"), id);
            insereLinha(QStringLiteral("NOVRA_VEN.MULTICTE_COMPLEMENTAR"), v);
        } else {
            v.insert(QStringLiteral("ID_ITEM_MULTICTE"), id);
            v.insert(QStringLiteral("SEQUENCIAL_ROMANEIO"), 500);
            insereLinha(QStringLiteral("NOVRA_VEN.ITEM_MULTICTE"), v);
        }
    }
    void recebido(int id, const QString &chaveAcesso)
    {
        insereLinha(QStringLiteral("NOVRA_FIS.MDE_CONSULTARETORNO"),
                    {{"ID_MDE_CONSULTARETORNO", id}, {"CODIGO_EMPRESA", 1}, {"CHAVE_ACESSO", chaveAcesso}, {"SITUACAO", QStringLiteral("AUTORIZADA")},
                     {"TIPO", QStringLiteral("CTE")}, {"SERIE", QStringLiteral("1")}, {"NNF", 98765}, {"CNPJ_EMITENTE", QStringLiteral("11222333000144")},
                     {"NOME_EMITENTE", QStringLiteral("Transfrio")}, {"VALOR_TOTAL", 1000.0}, {"DHEMI", QDateTime(QDate(2024, 3, 18), QTime(9, 12))},
                     {"XML_DOWNLOAD", QStringLiteral("S")}});
    }
    TQuery *lista() { return ws->Q_MultiCTE; }
    void abre()
    {
        ws->pgPrincipal->SetActivePage(ws->tsMultiCte);
        ws->btnLocalizaClick(ws->btnLocaliza);
    }
    QString valor(int r, const char *campo) { return lista()->rowValue(r, lista()->FieldByName(QString::fromLatin1(campo))->Index()).toString(); }
    QStringList coluna(const char *campo)
    {
        QStringList out;
        for (int r = 0; r < lista()->rowCount(); ++r)
            out << valor(r, campo);
        return out;
    }
    void posiciona(int id)
    {
        for (lista()->First(); !lista()->Eof(); lista()->Next())
            if (lista()->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->AsInteger() == id)
                return;
        ADD_FAILURE() << "row " << id << " not listed";
    }
    void importa(int id)
    {
        abre();
        posiciona(id);
        ws->btnImportarMultiCTE->Click();
    }
    QString erro(int protocolo, bool complementar = false)
    {
        return hostScalar(QStringLiteral("SELECT CTE_LOG_ERROS FROM %1 WHERE PROTOCOLO_INTEGRACAO = :P")
                              .arg(complementar ? QStringLiteral("NOVRA_VEN.MULTICTE_COMPLEMENTAR") : QStringLiteral("NOVRA_VEN.ITEM_MULTICTE")),
                          {{"P", protocolo}})
            .toString();
    }
    void cadastrosDoCte();
    std::function<void(std::exception_ptr)> anterior;
};

// Both tables' open rows, newest first, with the received document and note of their key and the
// situation's description; finished rows, complementary ones without a received document and
// rows issued outside the period are left out, but a key typed finds its row on any day.
TEST_F(MultiCte, ListOfBothTablesWithDocumentAndNote)
{
    linha(1, 101, chave(1), QDate(2024, 3, 18), QStringLiteral("<x/>"), false, 0, "A");
    linha(2, 102, chave(2), QDate(2024, 3, 19), QStringLiteral("<x/>"), false, 1);
    linha(3, 103, chave(3), QDate(2024, 2, 10), QStringLiteral("<x/>"), false, 0, "R");
    linha(4, 104, chave(4), QDate(2024, 3, 20), QStringLiteral("<x/>"), true, 0, "G");
    linha(5, 105, chave(5), QDate(2024, 3, 20), QStringLiteral("<x/>"), true);
    recebido(40, chave(4));
    recebido(41, chave(1));
    notaGravada(900, "D", 98765, 1, chave(1).toLatin1().constData());
    abre();
    EXPECT_EQ(coluna("ID_ITEM_MULTICTE"), (QStringList{QStringLiteral("4"), QStringLiteral("1")}));
    EXPECT_EQ(coluna("TIPO"), (QStringList{QStringLiteral("MultiCTe Complementar"), QStringLiteral("MultiCTe")}));
    EXPECT_EQ(coluna("DESCRICAO_CTE_SITUACAO"), (QStringList{QStringLiteral("Denegada"), QStringLiteral("Autorizada")}));
    EXPECT_EQ(coluna("ID_MDECONSULTARETORNO"), (QStringList{QStringLiteral("40"), QStringLiteral("41")}));
    EXPECT_EQ(coluna("SEQUENCIAL_NOTA_ENTRADA"), (QStringList{QString(), QStringLiteral("900")}));
    EXPECT_EQ(coluna("SITUACAO_NOTA_ENTRADA"), (QStringList{QString(), QStringLiteral("D")}));
    EXPECT_EQ(coluna("DOCUMENTO_NOTA_ENTRADA"), (QStringList{QString(), QStringLiteral("98765")}));
    // The grid's bands and its error column.
    EXPECT_EQ(ws->view_MultiCTE->Bands.size(), 2u);
    EXPECT_EQ(ws->view_MultiCTE->Bands[0].Caption, QStringLiteral("Multi CTe"));
    EXPECT_EQ(ws->view_MultiCTE->Bands[1].Caption, QStringLiteral("Nota Entrada"));
    const int e = ws->view_MultiCTE->ColumnIndex(QStringLiteral("CTE_LOG_ERROS"));
    ASSERT_GE(e, 0);
    EXPECT_EQ(ws->view_MultiCTE->Columns[size_t(e)].Caption, QStringLiteral("Erro"));

    // By key, with its separators: the February row too, in both branches' criterion.
    ws->ComboCampo->SetItemIndex(pesquisa_nota_entrada::ChaveAcesso);
    ws->ComboOperador->SetItemIndex(ws->ComboOperador->Items().indexOf(QStringLiteral("=")));
    ws->Word_Search->setText(chave(3).left(20) + QStringLiteral(".") + chave(3).mid(20));
    ws->btnLocalizaClick(ws->btnLocaliza);
    EXPECT_EQ(coluna("ID_ITEM_MULTICTE"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(coluna("DESCRICAO_CTE_SITUACAO"), QStringList{QStringLiteral("Rejeitada")});
    // By the note's number.
    ws->ComboCampo->SetItemIndex(pesquisa_nota_entrada::Documento);
    ws->Word_Search->setText(QStringLiteral("98765"));
    ws->btnLocalizaClick(ws->btnLocaliza);
    EXPECT_EQ(coluna("ID_ITEM_MULTICTE"), QStringList{QStringLiteral("1")});

    // "<Todas>" is refused on this tab and nothing is searched.
    ws->Word_Search->setText(QString());
    ws->Combo_Empresa->SetKeyValue(0);
    ws->btnLocalizaClick(ws->btnLocaliza);
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Empresa não foi selecionada."));
    EXPECT_EQ(ws->Combo_Empresa->KeyValue().toInt(), 1);
}

// Each refusal before the import forms, with its text on the row and no box: automatic taxes off,
// issued before they start, no category, no account, an account with cost centres and no cost
// object; the row's earlier text is cleared first, and a row issued on the start day gets past
// the date check.
TEST_F(MultiCte, RefusalsAreStoredOnTheRow)
{
    const struct {
        const char *caso;
        QDate emissao;
        QVariant categoria, conta, objeto;
        bool impostoLigado;
        QString esperado;
    } casos[] = {
        {"automatic taxes off", QDate(2024, 3, 18), 1, 3101, 0, false, kImpostoDesligado},
        {"day before the start", QDate(2024, 3, 17), 1, 3101, 0, true, kAnterior},
        {"no category", QDate(2024, 3, 18), QVariant(), 3101, 0, true, kCategoria},
        {"no account", QDate(2024, 3, 18), 1, QVariant(), 0, true, kConta},
        {"account of another company", QDate(2024, 3, 18), 1, 9999, 0, true, kConta},
        {"cost centres without object", QDate(2024, 3, 18), 1, 3102, QVariant(), true, kObjeto},
    };
    int id = 10;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ++id;
        host("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_IMPOSTO_ENTRADA_AUTO = :D",
             {{"D", c.impostoLigado ? QVariant(QDateTime(QDate(2024, 3, 18), QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime))}});
        parametros(c.categoria, 4, c.conta, c.objeto);
        linha(id, 200 + id, chave(id), c.emissao, QStringLiteral("<x/>"));
        host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = 'antigo' WHERE ID_ITEM_MULTICTE = :I", {{"I", id}});
        ws->cxDataInicialMultiCTE->setText(QStringLiteral("01/03/2024"));
        importa(id);
        EXPECT_EQ(erro(200 + id), c.esperado);
        // The closing search shows it.
        posiciona(id);
        EXPECT_EQ(lista()->FieldByName(QStringLiteral("CTE_LOG_ERROS"))->AsString(), c.esperado);
        host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_FINALIZADO = 1 WHERE ID_ITEM_MULTICTE = :I", {{"I", id}});
    }
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(ImportacaoMultiCTeEmAndamento);
}

// What the document itself refuses: no text, a CT-e 2.00, a text that is no document, a key the
// company entered already. A complementary row keeps its text in its own table and takes the
// complementary category (category 4 exists, so only a later step can stop it).
TEST_F(MultiCte, DocumentRefusalsAndComplementaryRow)
{
    const QString v200 = fixture("cte200_normal.xml");
    const QString v400 = fixture("cte400_normal.xml");
    ASSERT_FALSE(v400.isEmpty());
    linha(1, 301, chave(1), QDate(2024, 3, 18), QString());
    linha(2, 302, chaveDe(v200), QDate(2024, 3, 18), v200);
    linha(3, 303, chave(3), QDate(2024, 3, 18), QStringLiteral("isto não é XML"));
    linha(4, 304, chaveDe(v400), QDate(2024, 3, 18), v400);
    notaGravada(901, "F", 98765, 1, chaveDe(v400).toLatin1().constData());

    importa(1);
    EXPECT_EQ(erro(301), QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + chave(1) + QStringLiteral(" não encontrada!"));
    importa(2);
    EXPECT_EQ(erro(302), QStringLiteral("Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! - Chave de Acesso: ")
                             + chaveDe(v200));
    importa(3);
    EXPECT_TRUE(erro(303).startsWith(QStringLiteral("Erro ao importar XML: "))) << erro(303).toStdString();
    EXPECT_TRUE(erro(303).endsWith(QStringLiteral(" - Chave de Acesso: ") + chave(3))) << erro(303).toStdString();
    importa(4);
    EXPECT_TRUE(erro(304).startsWith(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema"))) << erro(304).toStdString();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 1);

    // Complementary: category 4 is the one read; without it the text goes to its own table.
    linha(5, 305, chave(5), QDate(2024, 3, 18), QString(), true);
    recebido(50, chave(5));
    importa(5);
    EXPECT_EQ(ws->id_categoria_MultiCTe, 4);
    EXPECT_EQ(erro(305, true), QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + chave(5) + QStringLiteral(" não encontrada!"));
    parametros(1, QVariant(), 3101, 0);
    importa(5);
    EXPECT_EQ(erro(305, true), kCategoria);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_MULTICTE WHERE CTE_LOG_ERROS = :T", {{"T", kCategoria}}).toInt(), 0);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(ImportacaoMultiCTeEmAndamento);
    EXPECT_FALSE(ImportacaoAutomatica);
}

// A CT-e 3.00 and a 4.00 reach the current import form (its own refusals are stored on the row,
// none in a box); the panel shows during the import and is hidden after; the switch and the
// application's handler come back after every run.
TEST_F(MultiCte, CurrentFormForBothVersionsAndStateGivenBack)
{
    const QString v300 = fixture("cte300_normal.xml");
    const QString v400 = fixture("cte400_normal.xml");
    linha(1, 401, chaveDe(v300), QDate(2024, 3, 18), v300);
    linha(2, 402, chaveDe(v400), QDate(2024, 3, 18), v400);
    struct Observa : QObject {
        int vezes = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::ShowToParent)
                ++vezes;
            return false;
        }
    } observa;
    ws->pnlCriandoNotaMultiCte->installEventFilter(&observa);
    bool tratadorTrocado = false;
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        abre();
        posiciona(id);
        // The form is created under the switch.
        ws->btnImportarMultiCTE->Click();
        const QString texto = erro(400 + id);
        EXPECT_FALSE(texto.startsWith(QStringLiteral("Erro ao importar XML"))) << texto.toStdString();
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
        EXPECT_FALSE(ImportacaoMultiCTeEmAndamento);
        EXPECT_FALSE(ImportacaoAutomatica);
        EXPECT_FALSE(ws->pnlCriandoNotaMultiCte->isVisibleTo(ws.get()));
        tratadorTrocado = tratadorTrocado || !Application()->OnException;
    }
    EXPECT_EQ(observa.vezes, 2);
    EXPECT_FALSE(tratadorTrocado);
    EXPECT_TRUE(dialogs->shown.empty());
    const auto rotulos = ws->pnlCriandoNotaMultiCte->findChildren<QLabel *>();
    ASSERT_FALSE(rotulos.isEmpty());
    EXPECT_EQ(rotulos.front()->text(), QStringLiteral("Aguarde, criando nota!"));
}

// What the import needs of the carrier's CT-e 4.00: the carrier, its operation and tax mappings,
// each component's material under category 1, a warehouse.
void MultiCte::cadastrosDoCte()
{
    tmscte::cadastraTransportador([this](const QString &sql, const QVariantMap &binds) { host(sql, binds); }, tmscte::Transportador());
}

// The carrier's CT-e 4.00 whose instalments (2 x 1000.00) miss its 2001.10: the form's own
// refusal inside the save is stored on the row and no note of the key is left. With instalments
// that add up it becomes an incoming note of category 1 (the row's text empty, the note on the
// refreshed row); a second press makes no second note and stores the duplicate text.
TEST_F(MultiCte, ImportedCteLeavesTheNoteAndAnEmptyText)
{
    cadastrosDoCte();
    const QString recusado = fixture("cte400_normal.xml");
    linha(1, 701, chaveDe(recusado), QDate(2024, 3, 18), recusado);
    importa(1);
    EXPECT_EQ(erro(701), QStringLiteral("Erro ao importar nota 98765 - Valor dos Títulos não confere com os itens da nota."));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 0);

    QString v400 = recusado;
    const int ultima = v400.lastIndexOf(QStringLiteral("<vDup>1000.00</vDup>"));
    ASSERT_GT(ultima, 0);
    v400.replace(ultima, 20, QStringLiteral("<vDup>1001.10</vDup>"));
    host("UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_XML = :X WHERE PROTOCOLO_INTEGRACAO = 701", {{"X", v400}});
    importa(1);
    EXPECT_EQ(erro(701), QString()) << erro(701).toStdString();
    EXPECT_EQ(hostList("SELECT CODIGO_FORNECEDOR || '/' || SEQUENCIAL_CATEGORIA_ENTRADA || '/' || ESPECIE FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C",
                       {{"C", chaveDe(v400)}}),
              QStringLiteral("13/1/CTe"));
    posiciona(1);
    EXPECT_FALSE(lista()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull());
    EXPECT_FALSE(ImportacaoMultiCTeEmAndamento);

    ws->btnImportarMultiCTE->Click();
    EXPECT_TRUE(erro(701).startsWith(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema"))) << erro(701).toStdString();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 1);
    EXPECT_TRUE(dialogs->shown.empty());
}

// A note saved whose closing is refused (no town for the CT-e's origin): stored apart on the
// row as the form reports it, the note kept, and a second press only stores the duplicate.
TEST_F(MultiCte, SavedButNotClosedIsNotRetried)
{
    cadastrosDoCte();
    host("DELETE FROM NOVRA_FIN.CIDADE");
    QString v400 = fixture("cte400_normal.xml");
    const int ultima = v400.lastIndexOf(QStringLiteral("<vDup>1000.00</vDup>"));
    v400.replace(ultima, 20, QStringLiteral("<vDup>1001.10</vDup>"));
    linha(1, 901, chaveDe(v400), QDate(2024, 3, 18), v400);
    importa(1);
    EXPECT_EQ(erro(901), QStringLiteral("Erro ao importar nota 98765 - Multi CTe importado com inconsistências"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C", {{"C", chaveDe(v400)}}).toInt(), 1);
    importa(1);
    EXPECT_TRUE(erro(901).startsWith(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema"))) << erro(901).toStdString();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 1);
    EXPECT_FALSE(ImportacaoMultiCTeEmAndamento);
    EXPECT_TRUE(dialogs->shown.empty());
}

// A failure injected into the note's insert: nothing of the CT-e is left, the database's text
// is on the row and the switch is off again.
TEST_F(MultiCte, FailureInTheSaveLeavesNoNote)
{
    cadastrosDoCte();
    QString v400 = fixture("cte400_normal.xml");
    const int ultima = v400.lastIndexOf(QStringLiteral("<vDup>1000.00</vDup>"));
    v400.replace(ultima, 20, QStringLiteral("<vDup>1001.10</vDup>"));
    linha(1, 801, chaveDe(v400), QDate(2024, 3, 18), v400);
    database.administer({QStringLiteral("CREATE TRIGGER NOVRA_MAT.FALHA_MULTICTE BEFORE INSERT ON NOVRA_MAT.ITEM_ENTRADA FOR EACH ROW BEGIN "
                                        "INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
    importa(1);
    EXPECT_TRUE(erro(801).startsWith(QStringLiteral("Erro ao importar nota 98765 - "))) << erro(801).toStdString();
    EXPECT_TRUE(erro(801).contains(QStringLiteral("origem"), Qt::CaseInsensitive)) << erro(801).toStdString();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA").toInt(), 0);
    EXPECT_FALSE(ImportacaoMultiCTeEmAndamento);
    EXPECT_FALSE(ImportacaoAutomatica);
    EXPECT_TRUE(dialogs->shown.empty());
}

// The handler of unhandled errors stores the error on the current row; the longest text the
// column holds is kept.
TEST_F(MultiCte, UnhandledErrorGoesToTheCurrentRow)
{
    linha(1, 501, chave(1), QDate(2024, 3, 18), QStringLiteral("<x/>"));
    abre();
    ws->NotificarErroMultiCTE(std::make_exception_ptr(Exception(QStringLiteral("Multi CTe importado com inconsistências."))));
    EXPECT_EQ(erro(501), QStringLiteral("Multi CTe importado com inconsistências."));
    ws->GravaLogErroMultiCTE(501, QString(5000, QLatin1Char('x')));
    EXPECT_EQ(erro(501).size(), 4000);
}

// The detail's inconsistency met while an import runs (a batch total unlike the item's quantity)
// lands on the workspace's current row.
TEST_F(MultiCte, TheDetailsInconsistencyGoesToTheCurrentRow)
{
    linha(1, 701, chave(1), QDate(2024, 3, 18), QStringLiteral("<x/>"));
    linha(2, 702, chave(2), QDate(2024, 3, 18), QStringLiteral("<x/>"));
    abre();
    ASSERT_NE(F_Nota_Entrada_Detalhe_Novo, nullptr);
    posiciona(2);
    F_Nota_Entrada_Detalhe_Novo->GravaLogErroMultiCTE(QStringLiteral("Multi CTe importado com inconsistências."));
    EXPECT_EQ(erro(702), QStringLiteral("Multi CTe importado com inconsistências."));
    EXPECT_TRUE(erro(701).isEmpty());
}

// Positioning: a row without a note lists its received document on "Importação XML"; a row
// with a note opens it; the search line comes back as it was.
TEST_F(MultiCte, PositioningOnTheDocumentOrTheNote)
{
    linha(1, 601, chave(1), QDate(2024, 3, 18), QStringLiteral("<x/>"));
    linha(2, 602, chave(2), QDate(2024, 3, 18), QStringLiteral("<x/>"));
    recebido(60, chave(1));
    recebido(61, chave(7));
    notaGravada(902, "A", 4321, 1, chave(2).toLatin1().constData());
    ws->cxDataInicial->setText(QStringLiteral("01/03/2024"));
    ws->cxDataFinal->setText(QStringLiteral("31/03/2024"));
    ws->ComboCampo->SetItemIndex(pesquisa_nota_entrada::NomeEmitente);
    ws->ComboOperador->SetItemIndex(0);
    abre();
    posiciona(1);
    ws->Word_Search->setText(QStringLiteral("TRANS"));
    ws->btnPosicinarInconcistencia->Click();
    EXPECT_EQ(ws->pgPrincipal->ActivePage(), ws->tsImportacaoXML);
    ASSERT_TRUE(ws->Q_ImportaXML->Active());
    EXPECT_EQ(ws->Q_ImportaXML->rowCount(), 1);
    EXPECT_EQ(ws->Q_ImportaXML->FieldByName(QStringLiteral("CHAVE"))->AsString(), chave(1));
    EXPECT_EQ(ws->ComboCampo->ItemIndex(), int(pesquisa_nota_entrada::NomeEmitente));
    EXPECT_EQ(ws->ComboOperador->Text(), QStringLiteral("Contendo"));
    EXPECT_EQ(ws->Word_Search->text(), QStringLiteral("TRANS"));

    // A search that fails on the way: the search line comes back all the same.
    const QString desenho = ws->SQLOriginalImportaXML;
    ws->SQLOriginalImportaXML = QStringLiteral("SELECT * FROM NOVRA_FIS.TABELA_QUE_NAO_EXISTE WHERE 1 = 1 /*FILTRO*/");
    ws->Word_Search->setText(QString());
    ws->pgPrincipal->SetActivePage(ws->tsMultiCte);
    posiciona(1);
    ws->Word_Search->setText(QStringLiteral("TRANS"));
    EXPECT_NE(ErroDoPasso([&] { ws->btnPosicinarInconcistenciaClick(ws->btnPosicinarInconcistencia); }), QString());
    EXPECT_EQ(ws->ComboCampo->ItemIndex(), int(pesquisa_nota_entrada::NomeEmitente));
    EXPECT_EQ(ws->ComboOperador->Text(), QStringLiteral("Contendo"));
    EXPECT_EQ(ws->Word_Search->text(), QStringLiteral("TRANS"));
    ws->SQLOriginalImportaXML = desenho;

    // With a note in "A": the notes tab on it and "&Altera" opens it.
    ws->Word_Search->setText(QString());
    abre();
    posiciona(2);
    ScopedModal modal;
    QString aberta;
    modal->expect([&](TForm *form) {
        aberta = ws->Q_Nota_Entrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsString();
        EXPECT_EQ(form, F_Nota_Entrada_Detalhe_Novo);
        return mrCancel;
    });
    ws->btnPosicinarInconcistencia->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(ws->pgPrincipal->ActivePage(), ws->tsNotasEntrada);
    EXPECT_EQ(aberta, QStringLiteral("902"));
    EXPECT_EQ(ws->Word_Search->text(), QString());
}

}  // namespace
