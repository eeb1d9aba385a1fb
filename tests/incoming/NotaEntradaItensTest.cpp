// The items of an incoming invoice in its detail: the list, the new item's defaults, the storing
// of an item with the note's generated tax lines, the marks, the search and the deletion of the
// marked items, the item tax checks and the checks before an item is stored. The same cases run on
// the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/VerificacoesImpostoItem.h"
#include "vcl/cxGridBanded.h"
#include "vcl/cxGridDetail.h"
#include "vcl/Menus.h"

#include <functional>

namespace {

// The detail with the workspace's error log recorded (the workspace's own log comes with its piece).
class DetalheComLog : public TF_Nota_Entrada_Detalhe_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo;
    // The text is only appended here and the base is not called, so a test can compare the whole
    // list. UnattendedTheChecksRaiseAndABatchDivergenceIsLoggedWhileStored expects exactly one
    // entry, which means a second message during the same post would fail it.
    void GravaLogErroMultiCTE(const QString &texto) override { log << texto; }
    QStringList log;
};

// The item editor with its asset routines and CIAP deletion observed.
class EditorObservado : public TF_Nota_Entrada_Detalhe_Item_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo;
    // The base's routine is not run. The hook stands in for it and the answer is True in any case,
    // so a post that reaches this point goes on. A test that needs an asset row has to insert it
    // itself through aoGerarBem.
    bool GerarBem() override
    {
        // Calling an empty std::function throws std::bad_function_call, so the hook is tested
        // first. Most tests leave it empty and then this routine does nothing but answer True.
        if (aoGerarBem)
            aoGerarBem();
        return true;
    }
    // Counts the calls and can make one of them fail in place of the base's deletion. With
    // falhaNaExclusao = 3 the first two calls delete for real and the third throws before touching
    // a row, which leaves work behind that the caller has to take back.
    void excluirCiapItem(double item) override
    {
        // The count goes up before the comparison, so the number in falhaNaExclusao is the ordinal
        // of the failing call, starting at 1. The default 0 therefore matches no call and switches
        // the failure off.
        ++exclusoesCiap;
        if (falhaNaExclusao == exclusoesCiap)
            throw EDatabaseError(QStringLiteral("ORA-00060: deadlock detected while waiting for resource"), 60);
        TF_Nota_Entrada_Detalhe_Item_Novo::excluirCiapItem(item);
    }
    // The nature field's exit handler still does its work in the base; the counter only tells
    // whether storing or inserting code went through it. The new-item test reads it to tell a
    // copied nature with its handling from a field that was left empty.
    void DBEdit18Exit(QObject *s) override
    {
        ++saidasNatureza;
        TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(s);
    }
    // Runs inside GerarBem, in the middle of the post that called it. A lambda put here captures
    // the test's locals by reference, so it must not be called after the test body has ended.
    std::function<void()> aoGerarBem;
    // Calls to excluirCiapItem since the editor was built. It is not reset between deletions, so a
    // test that sets falhaNaExclusao must count from the editor's first deletion; SetUp builds a
    // new editor for each test.
    int exclusoesCiap = 0;
    // Ordinal of the excluirCiapItem call that throws; 0 means no failure. Setting it back to 0
    // after use lets the same test delete or refuse further items without the injected error.
    int falhaNaExclusao = 0;
    int saidasNatureza = 0;
};

// Holds the shared rows, the observed detail and editor, and the short helpers of the cases. The
// usual path is abre to choose a note and list its items, Insert and preencheItem for a row that
// passes, one change, posta to store it, and then conta or hostScalar to see what reached the
// tables. Reading the tables apart from the list matters, since a posted row can stay in the
// list's cache without being written.
class Itens : public NotaEntradaFixture {
public:
    // Seeds the registers and the two notes, then replaces the detail and the item editor by the
    // observed ones. The rows go in before the list is opened at the end, so that the list can
    // find notes 700 and 701.
    void SetUp() override
    {
        // The fixture's own setup has to come first: the code below inserts through host, builds
        // the detail on ws and deletes the detail the fixture holds.
        NotaEntradaFixture::SetUp();
        // Several cases lean on gaps in these rows. Warehouse 2 is switched off for material 9001
        // and has no stock row for 9002, which gives two different refusals. Credit type 101 and
        // base 1 are tied to CFOP 1102, while 102 and 2 are not. Material code 12 is there for the
        // code search. The texts hold accents, hence the conversion from UTF-8 below.
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (901, 9001, 'Sal grosso', 'KG')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (902, 9002, 'Embalagem plástica', 'UN')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (903, 12, 'Arame', 'KG')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (2, 1, 'Manutenção')",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9001, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9002, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 12, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (2, 9001, 0)",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('S', 5102, 'Venda', 'S')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('040', 'Isenta', 0, 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('090', 'Outras', 0, 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) "
                 "VALUES ('020', 'Com redução', 0, 1, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA) "
                 "VALUES ('010', 'Com ST', 0, 1, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('051', 'Diferida', 1, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'E', 'Tributada', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'S', 'Saída', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('50', 'E', 'Com crédito', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('73', 'E', 'Alíquota zero', 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('98', 'E', 'Outras', 4)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('01', 'S', 'Saída tributada', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, PERMITE_PESSOA_FISICA) "
                 "VALUES ('56', 'E', 'Mista', 1, 0)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'Alíquota básica')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (102, 'Alíquota diferenciada')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1102)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (1, 'Bens para revenda')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (2, 'Bens utilizados como insumo')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1102)",
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 0, CREDITA_IPI = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1",
                 // Note 700 of company 1 (Brazil), open; note 701 of company 2 (Uruguay); both complete enough
                 // to be saved, as storing an item saves the note with its item sums.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 0, 2)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (701, 2, 10, 1, 7001, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 0, 2)",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (3, 2, 'Montevideo')",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9001, 1)",
             })
            host(QString::fromUtf8(sql));
        // The detail and its editor as the tests need them observed.
        F_Nota_Entrada_Detalhe_Novo = nullptr;
        // The global pointer was cleared just above, so it does not point to the deleted detail
        // while the new one is being built. The fixture's pointer is nulled next for the same
        // reason.
        delete detalhe;
        detalhe = nullptr;
        auto *d = new DetalheComLog(ws.get());
        editor = new EditorObservado();
        // The editor that the global still points to is deleted before the observed one takes its
        // place; the other order would lose the only pointer used here to reach the old object.
        // From then on code that goes through the global meets the observed editor.
        delete F_Nota_Entrada_Detalhe_Item_Novo;
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        // The detail is tied to the workspace's note before the list is opened, and the editor to
        // the detail's items in turn. The editor's binding needs the detail's data source, so the
        // detail has to exist first.
        d->LigaNota(ws->DS_Nota_Entrada);
        d->MainTable = ws->Q_Nota_Entrada;
        editor->LigaItem(d->DS_Item_Entrada);
        F_Nota_Entrada_Detalhe_Novo = d;
        // Two pointers to one object: comLog keeps the derived type, through which the log is
        // read, and detalhe is the one the helpers and the fixture use. It must therefore be
        // deleted through one of them only.
        detalhe = comLog = d;
        abreLista();
    }
    // The editor belongs to this class and is bound to the detail's data source, so it goes before
    // the fixture takes down the rest. The global is cleared first, so nothing that runs
    // afterwards can reach the deleted editor through it.
    void TearDown() override
    {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        NotaEntradaFixture::TearDown();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    // Looks the field up by name in the list's current row at the moment of the call. After a
    // Locate, an Insert or a relista the same name gives the value of the row that is then
    // current, so a value needed later must be read before the cursor moves.
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    // The note chosen in the workspace's list and its items listed.
    void abre(int chave)
    {
        // The list is opened again and the note searched by its key. ASSERT_TRUE returns from this
        // function only, not from the test, so a note that is not found leaves the items unlisted
        // while the test body runs on with a recorded failure.
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
        relista();
    }
    void relista()
    {
        // The parameter is changed while the query is closed and takes effect when it opens. Rows
        // changed through host go straight to the tables and past this list, so a test calls
        // relista when it wants the open list to show them.
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(f("SEQUENCIAL_NOTA_ENTRADA")->Value());
        itens()->Open();
    }
    // A stored item of note 700 as the imports leave it: taxed ICMS, CFOP 1102, credit type and base allowed.
    void item(int chave, int material = 9001, int nota = 700, const char *extra = "", const char *valores = "")
    {
        // extra and valores go into the column list and the value list as text, so they must each
        // begin with a comma and name the same number of entries, as ", ICMS_DIFERIDO" with ",
        // 150" does. The fixed amounts agree with one another: 10 units at 10 make 100, and 12 %
        // of 100 is 12. ALIQUOTA_ICMS_NFE stays empty, which the marking test uses to see whether
        // an item was stored again.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                            "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, VALOR_ICMS_NFE, BASE_CALCULO_ICMS, VALOR_TOTAL, VALOR_MERCADORIA, "
                            "VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA%1) "
                            "VALUES (:K, :N, :M, 1, 1102, '000', 12, 12, 100, 100, 100, 10, 10, 10, 'KG'%2)")
                 .arg(QString::fromLatin1(extra), QString::fromLatin1(valores)),
             {{"K", chave}, {"N", nota}, {"M", material}});
    }
    // A typed item that passes every check: 10 kg at 10.00, ICMS 12 %, IPI and PIS/COFINS not taxed.
    void preencheItem(int material = 9001)
    {
        // The PIS/COFINS situation is not in the table, because Insert already gives "70". The
        // amounts agree: 10 x 10 = 100 and 100 x 12 % = 12. The refusal cases change one thing on
        // top of this row, so a value here that stopped passing would make them fail on another
        // check's message.
        const std::pair<const char *, QVariant> valores[] = {
            {"CODIGO_MATERIAL", material},        {"CODIGO_ALMOXARIFADO", 1},         {"CODIGO_NATUREZA_OPERACAO", 1102},
            {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"SITUACAO_TRIBUTARIA_IPI", "03"},  {"CODIGO_TIPO_CREDITO", 101},
            {"CODIGO_BASE_CREDITO", 1},           {"ICMS", 12},                       {"VALOR_ICMS_NFE", 12},
            {"BASE_CALCULO_ICMS", 100},           {"VALOR_TOTAL", 100},               {"VALOR_MERCADORIA", 100},
            {"VALOR_UNITARIO_ITEM", 10},          {"QUANTIDADE_UND", 10},             {"QUANTIDADE_CONVERSAO", 10},
            {"UNIDADE_ENTRADA", "KG"},
        };
        // Writes to the current row, which must be in insert or edit state. It overwrites the
        // nature and the situation that a new item copies from the last stored one, so cases that
        // store items do not influence the cases after them.
        for (const auto &v : valores)
            i(v.first)->SetValue(v.second);
    }
    // The post as the editor's save runs it: empty when stored, "Abort" after a box, else the error.
    QString posta()
    {
        // Runs the post and turns its outcome into text that a test can compare. The EAbort
        // handler stands first, so a refusal that has already shown its box reads "Abort" and not
        // the exception's own text. The box itself is in dialogs->lastText(), which this helper
        // does not clear.
        try {
            itens()->Post();
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    int conta(const QString &sql) { return hostScalar(sql).toInt(); }
    // Counts in the table and not in the list. This is what tells a stored item from one that was
    // posted and still waits in the list's cache.
    int itensDaNota(int nota = 700) { return conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(nota)); }
    // A generated tax line standing for the ones the items had before.
    void linhaGerada(int chave, int nota = 700)
    {
        // ORIGEM 'A' is what makes the line count as generated; lines with 'M' are the typed ones
        // that storing an item leaves in place. The base of 999 fits none of the items here, so
        // the row cannot be mistaken for a line generated from them.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ORIGEM) VALUES (:K, :N, 1, 1, 999, 'A')"),
             {{"K", chave}, {"N", nota}});
    }

    // A returned-goods bulletin of order 4001 tied to note 700 with products of materials 9001 (shipped in
    // a container of the order) and 9002; one of note 701 holds a product of material 12.
    void boletins()
    {
        // Products 51, 52 and 53 stand for materials 9001, 9002 and 12. Bulletin 61 carries motive
        // 3, whose QUEBRA_PESO of 1 is what the weight-loss test expects to read back; bulletin 62
        // has no motive. Products 51 and 52 start with a composition flag of 0, while 53 is given
        // none. No COMPOSICAO row is made here, so each test adds the ones it needs.
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, DESCRICAO_EXPORTACAO, DESCRICAO_FATURAMENTO, "
                 "ROMANEIO_COMPOSICAO) VALUES (51, 51, 'Sal', 9001, 'Rock salt', 'Sal grosso faturado', 0)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, DESCRICAO_EXPORTACAO, DESCRICAO_FATURAMENTO, "
                 "ROMANEIO_COMPOSICAO) VALUES (52, 52, 'Embalagem', 9002, 'Plastic wrap', 'Embalagem faturada', 0)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, DESCRICAO_EXPORTACAO, DESCRICAO_FATURAMENTO) "
                 "VALUES (53, 53, 'Arame', 12, 'Wire', 'Arame faturado')",
                 "INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO) VALUES (3, 'Quebra de peso', 1)",
                 "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_MOTIVO_DEVOLUCAO_VENDA, "
                 "SEQUENCIAL_NOTA_ENTRADA) VALUES (61, 4001, 'P', 3, 700)",
                 "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                 "VALUES (611, 61, 4001, 51)",
                 "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                 "VALUES (612, 61, 4001, 52)",
                 "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (71, 4001, 'MSCU1234567')",
                 "INSERT INTO NOVRA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO) VALUES (711, 71, 51)",
                 "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, SEQUENCIAL_NOTA_ENTRADA) "
                 "VALUES (62, 4002, 'I', 701)",
                 "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                 "VALUES (621, 62, 4002, 53)",
             })
            host(QString::fromUtf8(sql));
    }

    // The same object as detalhe, seen with its derived type so that log can be read. It is set in
    // SetUp and is not deleted through this pointer.
    DetalheComLog *comLog = nullptr;
    // Owned here, and also reachable through the global F_Nota_Entrada_Detalhe_Item_Novo. TearDown
    // clears the global and deletes the editor.
    EditorObservado *editor = nullptr;
};

// Looks at the row right after Insert, without posting it, in three situations: no earlier item,
// two earlier items, and a note whose category does not exist. The row is cancelled after each
// look, so the number of stored items changes only through item().
TEST_F(Itens, ANewItemTakesTheCategorysCreditsTheKeyAndTheLastItemsNatureAndSituation)
{
    // Category 1 credits IPI and not ICMS; no item yet: no nature copied, no nature handling run.
    abre(700);
    itens()->Insert();
    // SetUp gave category 1 the opposite of what a note without a category gets at the end of this
    // test, 0 and 1 against 1 and 0. The two outcomes cannot be confused.
    EXPECT_EQ(i("CREDITA_ICMS")->AsInteger(), 0);
    EXPECT_EQ(i("CREDITA_IPI")->AsInteger(), 1);
    EXPECT_EQ(i("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 700);
    EXPECT_GT(i("SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), 0);
    // "70" is one of the seeded incoming situations without credit.
    // AStoredItemIsWrittenAndTheNotesGeneratedTaxLinesAreMadeAgain changes only the PIS field away
    // from it and expects the COFINS one to follow.
    EXPECT_EQ(i("SITUACAO_TRIBUTARIA_PIS")->AsString(), QStringLiteral("70"));
    EXPECT_EQ(i("SITUACAO_TRIBUTARIA_COFINS")->AsString(), QStringLiteral("70"));
    EXPECT_EQ(i("IMPORT_TIPO_INTERMEDIADOR")->AsInteger(), 1);
    // The unit value starts at 0, and an item posted with 0 stays in the cache unwritten, as
    // AnItemWithoutUnitValueOrAFailingRegenerationStoresNothing shows. A new item therefore needs
    // a price before it can reach the note.
    EXPECT_EQ(i("VALOR_UNITARIO_ITEM")->AsFloat(), 0.0);
    EXPECT_TRUE(i("CODIGO_NATUREZA_OPERACAO")->IsNull());
    EXPECT_EQ(editor->saidasNatureza, 0);
    itens()->Cancel();

    // The last stored item (greatest key) gives its nature (with the editor's handling) and its CST;
    // one whose nature is empty leaves the new item's empty.
    item(7001);
    // Item 7002 has the greater key and gets situation "020" below, while 7001 keeps "000". The
    // value found in the new item therefore tells which of the two it was copied from.
    item(7002, 9002);
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '020' WHERE SEQUENCIAL_ITEM_ENTRADA = 7002"));
    relista();
    itens()->Insert();
    EXPECT_EQ(i("CODIGO_NATUREZA_OPERACAO")->AsInteger(), 1102);
    EXPECT_EQ(i("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), QStringLiteral("020"));
    // The count is of the editor's exit handler: 0 for the first insert, which had no nature to
    // copy, and 1 now. A nature set without its handling would leave it at 0.
    EXPECT_EQ(editor->saidasNatureza, 1);
    itens()->Cancel();
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = 7002"));
    // The list is not read again after the update, yet the new item must come without a nature.
    // The last item's nature therefore has to be read from the table at the time of the insert,
    // not taken from the open list.
    itens()->Insert();
    EXPECT_TRUE(i("CODIGO_NATUREZA_OPERACAO")->IsNull());
    // Still 1 from the insert before: with no nature to copy, the handler must not run on an empty
    // field.
    EXPECT_EQ(editor->saidasNatureza, 1);
    itens()->Cancel();

    // Without a category row: ICMS credited, IPI not.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 99 WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
    // The note row changed in the table, so the workspace's list has to be opened again before the
    // insert. No category 99 was seeded, which is what makes the lookup come back without a row.
    abre(700);
    itens()->Insert();
    EXPECT_EQ(i("CREDITA_ICMS")->AsInteger(), 1);
    EXPECT_EQ(i("CREDITA_IPI")->AsInteger(), 0);
    itens()->Cancel();
}

// Stores one item with credit on PIS and COFINS and reads back both what was typed and what
// storing filled in. Two tax lines exist beforehand, one generated and one typed, to show that
// storing replaces the first kind and keeps the second. The same item is then edited to look at
// the stock quantity alone.
TEST_F(Itens, AStoredItemIsWrittenAndTheNotesGeneratedTaxLinesAreMadeAgain)
{
    linhaGerada(90001);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, ORIGEM) "
                        "VALUES (90002, 700, 4, 'M')"));
    abre(700);
    itens()->Insert();
    preencheItem();
    // PIS/COFINS with credit, typed in the percentage fields.
    i("SITUACAO_TRIBUTARIA_PIS")->SetValue(QStringLiteral("50"));
    // The rates go into the percentage fields, while the checks further down read ALIQUOTA_PIS and
    // ALIQUOTA_COFINS. Storing has to carry them across. The COFINS situation and base are not
    // typed at all, so their stored values can come only from the PIS ones.
    i("ALIQUOTA_PERCENTUAL_PIS")->SetValue(1.65);
    i("ALIQUOTA_PERCENTUAL_COFINS")->SetValue(7.6);
    i("VALOR_PIS_NFE")->SetValue(1.65);
    i("VALOR_COFINS_NFE")->SetValue(7.6);
    i("BASE_CALCULO_PIS")->SetValue(100);
    i("LIBERADO_VALOR_ICMS_NFE1")->SetValue(1);
    i("VALOR_IPI")->Clear();
    // The key is read while the new row is current. The lambda below then finds the stored row by
    // it, whatever the list's cursor does during the post.
    const int chave = i("SEQUENCIAL_ITEM_ENTRADA")->AsInteger();
    ASSERT_EQ(posta(), QString()) << dialogs->lastText().toStdString();
    // No pending update means the row left the list's cache and was written. An empty result from
    // posta does not show that by itself, since a post can also end with the row only cached.
    EXPECT_FALSE(itens()->UpdatesPending());
    const auto valor = [&](const char *c) {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %2").arg(QString::fromLatin1(c)).arg(chave));
    };
    EXPECT_EQ(valor("CODIGO_MATERIAL").toInt(), 9001);
    EXPECT_DOUBLE_EQ(valor("ALIQUOTA_ICMS_NFE").toDouble(), 12.0);  // the typed ICMS rate
    EXPECT_EQ(valor("LIBERADO_VALOR_ICMS_NFE").toInt(), 1);         // from its copy
    EXPECT_FALSE(valor("VALOR_IPI").isNull());                      // an empty amount stored as 0
    EXPECT_DOUBLE_EQ(valor("VALOR_IPI").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(valor("ALIQUOTA_PIS").toDouble(), 1.65);
    EXPECT_DOUBLE_EQ(valor("ALIQUOTA_COFINS").toDouble(), 7.6);
    EXPECT_EQ(valor("SITUACAO_TRIBUTARIA_COFINS").toString(), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(valor("BASE_CALCULO_COFINS").toDouble(), 100.0);  // no ICMS stood out: the PIS base
    EXPECT_DOUBLE_EQ(valor("QUANTIDADE").toDouble(), 10.0);           // typed in the stock unit
    // The old generated line went, the typed one stayed, the item's ICMS line came: 100 at 12 %.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 90001")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 90002")), 1);
    // Summed over the generated ICMS lines of the whole note. The note has one item, so the sum is
    // that item's credit, 100 x 12 % = 12. A second line left over from a repeated generation
    // would raise it to 24.
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT SUM(IMPOSTO_CREDITADO) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 700 "
                                               "AND ORIGEM = 'A' AND CODIGO_TIPO_IMPOSTO = 1"))
                         .toDouble(),
                     12.0);

    // A unit without a conversion of the material: the stock package gives 0, the typed conversion stands.
    itens()->Edit();
    // "CX" has no conversion registered for material 9001. With 2 units and a typed conversion of
    // 50 the stored quantity is 50, so neither the 2 typed nor the 0 of the missing package may
    // reach the column.
    i("UNIDADE_ENTRADA")->SetValue(QStringLiteral("CX"));
    i("QUANTIDADE_UND")->SetValue(2);
    i("QUANTIDADE_CONVERSAO")->SetValue(50);
    ASSERT_EQ(posta(), QString()) << dialogs->lastText().toStdString();
    EXPECT_DOUBLE_EQ(valor("QUANTIDADE").toDouble(), 50.0);
}

TEST_F(Itens, AnItemWithoutUnitValueOrAFailingRegenerationStoresNothing)
{
    linhaGerada(90001);
    abre(700);
    // No unit value: the post keeps the row in the list's cache; nothing reaches the note.
    itens()->Insert();
    preencheItem();
    i("VALOR_UNITARIO_ITEM")->SetValue(0);
    ASSERT_EQ(posta(), QString());
    // This is the difference from a refused post: posta returned no error, yet the update is
    // pending and the table has no item. The cache is emptied below, so that the second half
    // starts without this row.
    EXPECT_TRUE(itens()->UpdatesPending());
    EXPECT_EQ(itensDaNota(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 90001")), 1);
    itens()->CancelUpdates();

    // The generator meets a key already taken: the item and the old lines stay as they were.
    const int proxima = hostScalar(QStringLiteral("SELECT NOVRA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL FROM DUAL")).toInt();
    // Taking one number moves the sequence on, and the next three are then occupied. If it gave
    // 41, rows 42 to 44 are put in, and the generator's next line draws 42 and fails on the
    // duplicate key. The rows belong to note 1, so they do not count among the lines of note 700.
    for (int k = proxima + 1; k <= proxima + 3; ++k)
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, ORIGEM) VALUES (:K, 1, 'M')"),
             {{"K", k}});
    itens()->Insert();
    preencheItem();
    // Only the presence of an error is checked and not its text. The failure comes after the item
    // checks have passed, while the tax lines are being written, so the item's own insert has to
    // be undone with them.
    EXPECT_NE(posta(), QString());
    EXPECT_EQ(itensDaNota(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 90001")), 1);
    EXPECT_TRUE(itens()->UpdatesPending());  // still pending: a later save writes it
}

TEST_F(Itens, MarkingFiftyItemsStoresChecksAndRegeneratesNothing)
{
    // Items the checks would refuse (deferral of 150 %) and that storing would rewrite (no stored ICMS rate).
    for (int k = 1; k <= 50; ++k)
        item(7100 + k, 9001, 700, ", ICMS_DIFERIDO", ", 150");
    linhaGerada(90001);
    abre(700);
    ASSERT_EQ(itens()->RecordCount(), 50);
    // Row 7 is neither first nor last, so the check of RecNo afterwards shows that the marking
    // went through all fifty rows and came back to where the user was.
    itens()->SetRecNo(7);
    detalhe->MarcaItens(1);
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(detalhe->QuantidadeItensSelecionados(), 50);
    EXPECT_EQ(itens()->RecNo(), 7);
    // The flag must be down again once the marking is over.
    EXPECT_FALSE(detalhe->vSelecao);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 90001")), 1);
    // Storing an item writes its ICMS rate into this column, as the storing test shows with 12.0.
    // A count of 0 over fifty items therefore means that none of them went through that path.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE ALIQUOTA_ICMS_NFE IS NOT NULL")), 0);
    detalhe->b_DesmarcarTodos->Click();
    EXPECT_EQ(detalhe->QuantidadeItensSelecionados(), 0);
    // Ticking marks in the grid's check column stores and regenerates nothing either.
    TcxGridDBBandedTableView *grade = detalhe->view_ItensEntrada;
    ASSERT_TRUE(grade->Columns.front().CheckBox);
    // The first, the tenth and the last row, counted from 0. They are ticked through the grid and
    // not through MarcaItens, which is a separate way of changing the same field.
    for (int r : {0, 9, 49})
        grade->ToggleCheck(r, 0);
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(detalhe->QuantidadeItensSelecionados(), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 90001")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE ALIQUOTA_ICMS_NFE IS NOT NULL")), 0);
    detalhe->b_DesmarcarTodos->Click();
    // While an item is in edit its mark cannot be ticked; afterwards it can again.
    EXPECT_TRUE(grade->Columns.front().Focusing);
    // Ticking is prevented by taking the focus from the check column for as long as the row is in
    // edit. The state is read before, during and after, because a column that stayed unfocusable
    // after Cancel would leave the marks unusable.
    itens()->Edit();
    EXPECT_FALSE(grade->Columns.front().Focusing);
    itens()->Cancel();
    EXPECT_TRUE(grade->Columns.front().Focusing);
}

// Runs the delete button over five items with different marks, answers and note origins. The two
// outcomes that matter are all five left or none left; nothing in between is accepted. The rows
// depending on the items are looked at once, after the last case has deleted everything.
TEST_F(Itens, TheMarkedItemsAreDeletedAllOrNone)
{
    for (int k = 1; k <= 5; ++k) {
        item(7200 + k);
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA) VALUES (:K, :K, 1)"),
             {{"K", 7200 + k}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA) VALUES (:K, :K)"), {{"K", 7200 + k}});
    }
    // Marks through Edit and Post, as a user would one item at a time. The ASSERT leaves only the
    // lambda, so a key that is not found ends the marking and not the test.
    auto marca = [&](std::initializer_list<int> chaves) {
        for (int k : chaves) {
            ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), k));
            itens()->Edit();
            i("SELECIONADO")->SetValue(1);
            itens()->Post();
        }
    };
    const QString importada = QStringLiteral("Atenção! \nSelecione Todos os itens para realizar a exclusão.\n"
                                             "Não é permitido excluir itens individuais quando a Nota Fiscal for importada por XML");
    // Each case names its marks, the answers it will be asked for and the last box expected. The
    // partly marked note imported by XML has no answers, because the refusal must come before the
    // confirmation is asked.
    const struct {
        const char *caso;
        bool xml;
        std::vector<int> marcados;
        std::vector<int> respostas;  // the questions' answers, in order
        QString ultimaCaixa;
        int restam;
    } casos[] = {
        {"nothing marked", false, {}, {}, QStringLiteral("Não há ítens selecionados!"), 5},
        {"No to the confirmation", false, {7201, 7203}, {IDNO}, QStringLiteral("Deseja excluir todos os registros selecionados?"), 5},
        {"three of five of an XML note", true, {7201, 7202, 7203}, {}, importada, 5},
        {"all five of an XML note", true, {7201, 7202, 7203, 7204, 7205}, {IDYES}, QStringLiteral("Deseja excluir todos os registros selecionados?"), 0},
    };
    // Each case starts with the same five keys made anew and unmarked, whatever the one before
    // left. The note's flag is changed before abre, so that the opened row already carries it.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA"));
        for (int k = 1; k <= 5; ++k)
            item(7200 + k);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET IMPORTADA = :X WHERE SEQUENCIAL_NOTA_ENTRADA = 700"), {{"X", c.xml ? 1 : 0}});
        abre(700);
        for (int k : c.marcados)
            marca({k});
        // Answers are queued before the click, in the order in which the questions come. The list
        // of shown boxes is cleared after the marking, so that lastText can come only from the
        // deletion.
        for (int r : c.respostas)
            dialogs->expect(r);
        dialogs->shown.clear();
        // tenta gives empty text when no exception escaped. Declining, or having nothing marked,
        // is an ordinary end for the button and must not come out as an error.
        EXPECT_EQ(tenta([&] { detalhe->b_exclui_itemClick(detalhe->b_exclui_item); }), QString());
        EXPECT_EQ(dialogs->lastText(), c.ultimaCaixa);
        // Counted in the table and in the list, since a deletion could succeed in one and leave
        // the other behind.
        EXPECT_EQ(itensDaNota(), c.restam);
        EXPECT_EQ(itens()->RecordCount(), c.restam);
    }
    // The deleted items took their dependent rows with them.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM")), 0);
}

// Three ways for a deletion to stop: an error in the third of five marked items, No to the
// question about printed labels, and No to the question about the reception adjustment. After each
// the five items and their ten dependent rows must be complete.
TEST_F(Itens, AFailureOrANoWhileDeletingLeavesEveryItemAndItsRows)
{
    for (int k = 1; k <= 5; ++k) {
        item(7300 + k);
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA) VALUES (:K, :K, 1)"),
             {{"K", 7300 + k}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, ID_ITEM_NOTA, SEQUENCIAL_ITEM_ENTRADA) VALUES (:K, :K, :K)"),
             {{"K", 7300 + k}});
    }
    // Five instalment rows and five addition rows make 10. Counting both tables matters because an
    // item's deletion reaches them one after the other, and a partial undo could bring back one
    // kind and not the other.
    auto dependentes = [&] {
        return conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP")) + conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_ADICAO"));
    };
    abre(700);
    // The third deletion fails: the two before it come back.
    detalhe->MarcaItens(1);
    // The observed editor throws in its third excluirCiapItem call. Items one and two have already
    // lost their instalments by then, so the counts below hold only when the whole deletion is
    // rolled back and not just the failing item.
    editor->falhaNaExclusao = 3;
    dialogs->expect(IDYES);
    EXPECT_NE(tenta([&] { detalhe->b_exclui_itemClick(detalhe->b_exclui_item); }), QString());
    EXPECT_EQ(itensDaNota(), 5);
    EXPECT_EQ(dependentes(), 10);
    // The list must show the five items again as well. Rows dropped from the cache before the
    // failure would otherwise be missing on the screen while still being in the table.
    EXPECT_EQ(itens()->RecordCount(), 5);
    editor->falhaNaExclusao = 0;

    // Printed labels, then a reception adjustment: No keeps the item and all its rows.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, ETIQUETA_IMPRESSA) VALUES (1, 7301, 1)"));
    // The adjustment is found by note and material, not by item. Every item of this note is of
    // material 9001, so the question belongs to each of them; the test deletes 7301, which is also
    // the one with the printed label.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) "
                        "VALUES (1, 700, 9001)"));
    // The questions come one after the other. In the first pass the labels question gets No; in
    // the second it gets Yes, so that the adjustment question is reached and gets the No. The
    // queue must hold exactly these answers, in this order.
    for (int pergunta = 1; pergunta <= 2; ++pergunta) {
        SCOPED_TRACE(pergunta);
        abre(700);
        ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7301));
        dialogs->shown.clear();
        if (pergunta == 2)
            dialogs->expect(IDYES);
        dialogs->expect(IDNO);
        EXPECT_EQ(tenta([&] { itens()->Delete(); }), QStringLiteral("Abort"));
        // Only the beginning of the text is compared, which is enough to tell the two questions
        // apart.
        EXPECT_TRUE(dialogs->lastText().startsWith(pergunta == 1 ? QStringLiteral("Atenção!Existem etiquetas impressas")
                                                                 : QStringLiteral("Atenção! Este item possui ajuste de recepção física")));
        EXPECT_EQ(itensDaNota(), 5);
        EXPECT_EQ(dependentes(), 10);
    }
}

// Two items are deleted one by one, once for each value of the company's parameter. The payable
// tied to the DIFAL line may go only with the last item and only when the parameter is 1; the
// payable of the ordinary line must stay in both passes.
TEST_F(Itens, TheLastItemsDeletionTakesTheDifalPayablesOnlyWhenTheCompanyGeneratesThem)
{
    for (int gera : {0, 1}) {
        SCOPED_TRACE(gera);
        // The three tables are emptied at the start of each pass, because the rows below use the
        // same fixed keys both times. The items 7401 and 7402 can be reused too, since the pass
        // before deleted them.
        host(QStringLiteral("DELETE FROM NOVRA_MAT.PARAMETRO_MATERIAIS"));
        host(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_PAGAR"));
        host(QStringLiteral("DELETE FROM NOVRA_MAT.TRIBUTACAO_ENTRADA"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, GERAR_TITULO_PAGAR_DIFAL) VALUES (1, :G)"), {{"G", gera}});
        // The note's DIFAL line (ICMS, kind 4, with a difference) and an ordinary one, each with a title.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_TIPO_TRIBUTACAO, DIFERENCIAL_ALIQUOTA, ORIGEM) VALUES (91, 700, 1, 4, 6, 'M')"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_TIPO_TRIBUTACAO, ORIGEM) VALUES (92, 700, 1, 1, 'M')"));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA, "
                            "SEQUENCIAL_TRIBUTACAO_ENTRADA) VALUES (81, 1, 60, 700, 91)"));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA, "
                            "SEQUENCIAL_TRIBUTACAO_ENTRADA) VALUES (82, 1, 100, 700, 92)"));
        item(7401);
        item(7402);
        abre(700);
        // The current row goes and the other item remains, which must leave both titles in place.
        // The second Delete works on the remaining row, without any Locate in between.
        itens()->Delete();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR")), 2);  // one item left
        itens()->Delete();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 81")), gera ? 0 : 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 82")), 1);
    }
}

// The cases run in order on one open list, and the cursor carries over from one to the next. The
// texts mix upper and lower case to show that the name search does not depend on it.
TEST_F(Itens, TheSearchFindsByCodeOrByTheStartOfTheName)
{
    item(7501, 9001);
    item(7502, 9002);
    item(7503, 12);
    abre(700);
    // The row expected for "12a" is the one found by the case before, since a text that is no
    // number must not move the cursor. Material 12 also shows that the code is compared as a
    // whole: nothing else begins the search at 9001 or 9002.
    const struct {
        int campo;
        const char *texto;
        int item;            // the row found
        const char *sobra;   // what the search edit keeps
    } casos[] = {
        {0, "9002", 7502, "9002"},
        {0, "12a", 7502, ""},  // no number: the edit is emptied, the row stays
        {1, "sal G", 7501, "sal G"},
        {1, "EMBALAGEM", 7502, "EMBALAGEM"},
        {0, "12", 7503, "12"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // Index 0 searches by code and 1 by the beginning of the name. It is set before the text,
        // because the change of the text is what starts the search.
        detalhe->cbCampoPesq->SetItemIndex(c.campo);
        detalhe->edtPesq->setText(QString::fromUtf8(c.texto));
        detalhe->edtPesqChange(detalhe->edtPesq);
        EXPECT_EQ(i("SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), c.item);
        EXPECT_EQ(detalhe->edtPesq->text(), QString::fromUtf8(c.sobra));
    }
    // The list shows its amounts as the screen formats them: unit value to seven places,
    // quantities to four, the cost to six, totals with thousands.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 1234.5 WHERE SEQUENCIAL_ITEM_ENTRADA = 7503"));
    // The new total went straight to the table, so the list is read again and the row located
    // again, as reopening does not keep the cursor on 7503.
    relista();
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7503));
    // The formats belong to the list's fields, so DisplayText is compared and not the value. The
    // separators are the Brazilian ones: a comma before the decimals and a point between the
    // thousands.
    EXPECT_EQ(i("VALOR_UNITARIO_ITEM")->DisplayText(), QStringLiteral("10,0000000"));
    EXPECT_EQ(i("QUANTIDADE_UND")->DisplayText(), QStringLiteral("10,0000"));
    EXPECT_EQ(i("VALOR_TOTAL")->DisplayText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(i("ICMS")->DisplayText(), QStringLiteral("12,00"));
    // Clicking the field choice empties the search.
    detalhe->cbCampoPesqClick(detalhe->cbCampoPesq);
    EXPECT_TRUE(detalhe->edtPesq->text().isEmpty());
}

// ---- the item tax checks -------------------------------------------------------------------------

TEST_F(Itens, TheSituationChecksWarnRefuseLockAndRelease)
{
    // The checks take the editor's controls and work on the fields bound to them, so a row has to
    // be in insert state for them to read and zero the amounts. The row is never posted; it is
    // cancelled at the end.
    abre(700);
    itens()->Insert();
    preencheItem();
    auto *e = editor;
    auto *chk = new TDBCheckBox(e);
    auto *chk2 = new TDBCheckBox(e);
    // ICMS taxed with rate 0 in the detail's check: warning, still True; the IPI and PIS/COFINS twins False.
    i("ICMS")->SetValue(0);
    // The ICMS check warns about a rate of 0 but answers True, while the IPI and PIS/COFINS checks
    // answer False for the same situation. ATaxedIcmsItemWithoutRateIsWarnedAndStillStored depends
    // on this difference: its item is stored after the warning.
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("000"), true, e->edAliquotaICMS, 0, e->edValorICMS, nullptr, QStringLiteral("1"), 0));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"));
    i("IPI")->SetValue(0);
    EXPECT_FALSE(ValidaSituacaoTributariaIPI(QStringLiteral("00"), true, e->edAliquotaIPI, e->edValorIPI, nullptr));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!"));
    i("ALIQUOTA_PERCENTUAL_PIS")->SetValue(0);
    EXPECT_FALSE(ValidaSituacaoTributariaPISCOFINS(QStringLiteral("50"), true, e->edAliquotaPIS, e->edValorPIS, e->edAliquotaCOFINS, e->edValorCOFINS,
                                                   nullptr, nullptr));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"));

    // The messages of the three situations, the CFOP and the natural person.
    const struct {
        const char *caso;
        std::function<bool()> chamada;
        const char *mensagem;
    } casos[] = {
        {"ICMS unknown", [&] { return ValidaSituacaoTributariaICMS(QStringLiteral("999"), true, e->edAliquotaICMS, 0, e->edValorICMS, nullptr, QStringLiteral("1"), 0); },
         "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"},
        {"ICMS value 0", [&] {
             // The rate has to be above 0 before the value is tried. The rate is checked first,
             // and at 0 its message would come in place of the one about the value.
             i("ICMS")->SetValue(12);
             i("VALOR_ICMS_NFE")->SetValue(0);
             // The result is turned round because this check warns and still answers True. That
             // lets the loop below ask for False in every case.
             return !ValidaSituacaoTributariaICMS(QStringLiteral("000"), true, e->edAliquotaICMS, 0, e->edValorICMS, nullptr, QStringLiteral("1"), 0);
         },
         "O valor de ICMS deve ser maior que zero. Por favor verifique!"},
        {"IPI unknown", [&] { return ValidaSituacaoTributariaIPI(QStringLiteral("77"), true, e->edAliquotaIPI, e->edValorIPI, nullptr); },
         "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"},
        {"IPI of outgoing", [&] { return ValidaSituacaoTributariaIPI(QStringLiteral("50"), true, e->edAliquotaIPI, e->edValorIPI, nullptr); },
         "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"},
        {"IPI value 0", [&] {
             i("IPI")->SetValue(5);
             i("VALOR_IPI_NFE")->SetValue(0);
             return ValidaSituacaoTributariaIPI(QStringLiteral("00"), true, e->edAliquotaIPI, e->edValorIPI, nullptr);
         },
         "O valor de IPI deve ser maior que zero. Por favor verifique!"},
        {"PIS unknown", [&] { return ValidaSituacaoTributariaPISCOFINS(QStringLiteral("44"), true, e->edAliquotaPIS, e->edValorPIS, e->edAliquotaCOFINS, e->edValorCOFINS, nullptr, nullptr); },
         "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"},
        {"PIS value 0", [&] {
             i("ALIQUOTA_PERCENTUAL_PIS")->SetValue(1.65);
             i("ALIQUOTA_PERCENTUAL_COFINS")->SetValue(7.6);
             i("VALOR_PIS_NFE")->SetValue(0);
             return ValidaSituacaoTributariaPISCOFINS(QStringLiteral("50"), true, e->edAliquotaPIS, e->edValorPIS, e->edAliquotaCOFINS, e->edValorCOFINS, nullptr, nullptr);
         },
         "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!"},
        {"CFOP unknown", [&] { return ValidaCFOPEntrada(1999); }, "É necessário informar um CFOP válido! Por favor verifique!"},
        {"CFOP of outgoing", [&] { return ValidaCFOPEntrada(5102); }, "O CFOP informado não é de Entrada! Por favor, verifique! "},
        {"credit type", [&] { return ValidaTipoCreditoPISCOFINS(e->dbTipoCredito, 1102, 102); }, "Tipo de Crédito não permitido para o CFOP 1102! "},
        {"credit base", [&] { return ValidaBaseCreditoPISCOFINS(e->dbBaseCredito, 1102, 2); }, "Base de Crédito não permitido para o CFOP 1102! "},
        {"natural person", [&] {
             // The change of entity 100 to a natural person stays in force after this case. The
             // calls after the loop depend on it: "50" is accepted for supplier 10 although the
             // supplier is now a natural person, and "56" only because supplier 999 does not
             // exist.
             host(QStringLiteral("UPDATE NOVRA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F' WHERE ID_ENTIDADE = 100"));
             return ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("56"), 10);
         },
         "Situação Tributária 56 de Pis/Cofins não permitida para pessoa física!\nVerifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de "
         "Situação Tributária de Pis/Cofins."},
    };
    // The cases share one row, and what a lambda sets stays for those after it. The boxes are
    // cleared before each call, so lastText belongs to the case at hand.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs->shown.clear();
        EXPECT_FALSE(c.chamada());
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
    }
    // A situation the natural person may use, an unknown supplier, a legal entity: True, no box.
    dialogs->shown.clear();
    EXPECT_TRUE(ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("50"), 10));
    EXPECT_TRUE(ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("56"), 999));
    EXPECT_TRUE(ValidaCFOPEntrada(1102));
    EXPECT_TRUE(dialogs->shown.empty());

    // A credit type not allowed clears the description shown; an allowed one writes it.
    EXPECT_TRUE(ValidaTipoCreditoPISCOFINS(e->dbTipoCredito, 1102, 101));
    // The check also writes the description beside the code. Type 101 is tied to CFOP 1102 and
    // brings its text; 102 exists but is not tied to that CFOP, and its refusal must empty the
    // text left by 101.
    EXPECT_EQ(i("DESCRICAO_TIPO_CREDITO")->AsString(), QStringLiteral("Alíquota básica"));
    dialogs->shown.clear();
    EXPECT_FALSE(ValidaTipoCreditoPISCOFINS(e->dbTipoCredito, 1102, 102));
    EXPECT_EQ(i("DESCRICAO_TIPO_CREDITO")->AsString(), QString());

    // The editor's check (no warning) locks and zeroes an exempt situation; a transfer's "090" stays open.
    i("ICMS")->SetValue(12);
    i("VALOR_ICMS_NFE")->SetValue(12);
    dialogs->shown.clear();
    // With the warning off, the check prepares the controls instead of asking for amounts. "040"
    // is of kind 2, so the rate is locked, rate and value go from 12 to 0, and the release box is
    // switched off.
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("040"), false, e->edAliquotaICMS, 0, e->edValorICMS, chk, QStringLiteral("1"), 0));
    EXPECT_TRUE(imposto_item::travado(e->edAliquotaICMS));
    EXPECT_EQ(i("ICMS")->AsFloat(), 0.0);
    EXPECT_EQ(i("VALOR_ICMS_NFE")->AsFloat(), 0.0);
    EXPECT_FALSE(chk->isEnabled());
    i("ICMS")->SetValue(12);
    // The fourth argument is now 1, which keeps "090" open: the rate stays at 12 and the box can
    // be used again. The value itself remains read-only until the box is ticked, and the next call
    // shows it released.
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("090"), false, e->edAliquotaICMS, 1, e->edValorICMS, chk, QStringLiteral("1"), 0));
    EXPECT_FALSE(imposto_item::travado(e->edAliquotaICMS));
    EXPECT_EQ(i("ICMS")->AsFloat(), 12.0);
    EXPECT_TRUE(chk->isEnabled());
    EXPECT_TRUE(e->edValorICMS->ReadOnly());  // box clear, transfer, "090"
    chk->setChecked(true);
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("090"), false, e->edAliquotaICMS, 1, e->edValorICMS, chk, QStringLiteral("1"), 0));
    EXPECT_TRUE(imposto_item::liberado(e->edValorICMS));
    EXPECT_FALSE(e->edValorICMS->ReadOnly());
    // Same "090" with neither flag, in the editor: locked and zeroed; a taxed one with a ticked box is released.
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("090"), false, e->edAliquotaICMS, 0, e->edValorICMS, chk, QStringLiteral("1"), 0));
    // The same code with 0 as the fourth argument is treated like the exempt one. The box was
    // ticked two calls earlier, so finding it clear shows that locking also takes back a release
    // given before.
    EXPECT_TRUE(imposto_item::travado(e->edAliquotaICMS));
    EXPECT_FALSE(chk->isChecked());
    chk->setChecked(false);
    // With the box clear, the taxed "000" makes the box available but does not release the value.
    // Being enabled and being released are separate states, and only a ticked box gives the
    // second.
    EXPECT_TRUE(ValidaSituacaoTributariaICMS(QStringLiteral("000"), false, e->edAliquotaICMS, 0, e->edValorICMS, chk, QStringLiteral("1"), 0));
    EXPECT_TRUE(chk->isEnabled());
    EXPECT_FALSE(imposto_item::liberado(e->edValorICMS));
    // Covers every call since the boxes were last cleared: with the warning off, none of the ICMS
    // changes above may interrupt the user.
    EXPECT_TRUE(dialogs->shown.empty());

    // PIS/COFINS: kind 4 returns False without a box; an outgoing one still sets the boxes; kind 2 locks and zeroes.
    i("ALIQUOTA_PERCENTUAL_PIS")->SetValue(1.65);
    // "98" is an incoming situation of kind 4. The answer is False even though nothing was shown,
    // so a caller cannot take False to mean that the user has already seen a message.
    EXPECT_FALSE(ValidaSituacaoTributariaPISCOFINS(QStringLiteral("98"), true, e->edAliquotaPIS, e->edValorPIS, e->edAliquotaCOFINS, e->edValorCOFINS, chk, chk2));
    EXPECT_TRUE(dialogs->shown.empty());
    chk->setEnabled(true);
    chk->setChecked(true);
    EXPECT_FALSE(ValidaSituacaoTributariaPISCOFINS(QStringLiteral("01"), false, e->edAliquotaPIS, e->edValorPIS, e->edAliquotaCOFINS, e->edValorCOFINS, chk, chk2));
    EXPECT_TRUE(chk->isEnabled());  // the outgoing "01" is kind 1: its box stays enabled and ticked
    EXPECT_TRUE(imposto_item::liberado(e->edValorPIS));
    // "70" is of kind 2: the rate is locked and zeroed, and the box, ticked and enabled just
    // before, ends up clear and disabled. "73", of kind 3, undoes the lock and enables the box
    // again, so the state does not stick when the situation changes.
    EXPECT_TRUE(ValidaSituacaoTributariaPISCOFINS(QStringLiteral("70"), false, e->edAliquotaPIS, e->edValorPIS, e->edAliquotaCOFINS, e->edValorCOFINS, chk, chk2));
    EXPECT_TRUE(imposto_item::travado(e->edAliquotaPIS));
    EXPECT_EQ(i("ALIQUOTA_PERCENTUAL_PIS")->AsFloat(), 0.0);
    EXPECT_FALSE(chk->isEnabled());
    EXPECT_FALSE(chk->isChecked());
    EXPECT_TRUE(ValidaSituacaoTributariaPISCOFINS(QStringLiteral("73"), false, e->edAliquotaPIS, e->edValorPIS, e->edAliquotaCOFINS, e->edValorCOFINS, chk, chk2));
    EXPECT_FALSE(imposto_item::travado(e->edAliquotaPIS));
    EXPECT_TRUE(chk->isEnabled());
    itens()->Cancel();
}

// The expected amounts follow from the numbers beside them. The interesting ones are the ties and
// the long fractions, where the place at which the rounding happens changes the cent.
TEST_F(Itens, TheRelievedIcmsAndTheDifalAreComputed)
{
    const struct {
        double base, aliquota, desoneracao, icms, desonerado;
    } desonerados[] = {
        {100, 12, 50, 6.00, 6.00},     // (100 - 50) x 12 % = 6; 12 - 6 = 6
        {0.25, 10, 0, 0.02, 0.00},     // 0.025: the tie goes to the even cent
        {0.35, 10, 0, 0.04, 0.00},     // 0.035: to 0.04
        {1000, 18, 33.33, 120.01, 59.99},  // (1000 - 333.30) x 18 % = 120.006; 180 - 120.006 = 59.994
    };
    for (const auto &c : desonerados) {
        SCOPED_TRACE(c.base);
        // Both results come back through reference parameters. Starting them at -1, which no case
        // expects, makes an output that was not written show up as a failure.
        double icms = -1, desonerado = -1;
        CalculaICMSDesonerado(icms, desonerado, c.desoneracao, c.aliquota, c.base);
        EXPECT_DOUBLE_EQ(icms, c.icms);
        EXPECT_DOUBLE_EQ(desonerado, c.desonerado);
    }
    // The difference is 18 - 12 = 6. In the second call a plain subtraction in the same order
    // would give 0 - 18 = -18, while 18 is expected.
    EXPECT_DOUBLE_EQ(CalculaDiferencialAliquota(12, 18), 6.0);
    EXPECT_DOUBLE_EQ(CalculaDiferencialAliquota(18, 0), 18.0);
    // Goods 1000, origin 12 %, internal 18 %: single 1000 and 60; double (1000 - 120) / 0.82 = 1073.17 and 1073.17 x 0.18 - 120 = 73.17.
    const struct {
        const char *forma;
        double libera, baseAtual, base, valor;
    } difal[] = {{"U", 0, 0, 1000.00, 60.00}, {"D", 0, 0, 1073.17, 73.17}, {"D", 1, 900, 900.00, 42.00}};
    // In the third case the flag of 1 keeps the base already present, 900, in place of the
    // computed 1073.17, and the value follows from it. The goods value still gives the 120 of
    // origin tax that is taken off.
    for (const auto &c : difal) {
        SCOPED_TRACE(c.forma);
        double valor = -1, base = -1;
        CalculaDIFAL(QString::fromLatin1(c.forma), valor, base, 1000, 6, 12, 18, c.libera, c.baseAtual);
        EXPECT_DOUBLE_EQ(base, c.base);
        EXPECT_DOUBLE_EQ(valor, c.valor);  // released 900: 900 x 0.18 - 120 = 42
    }
}

// Builds up the sources one at a time and asks for the form after each. Neighbouring sources are
// given different letters wherever their rank is compared, so the letter returned tells which one
// decided.
TEST_F(Itens, TheDifalFormComesByRankFromRuleClassificationOrSupplier)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/01/2026', 'DD/MM/YYYY'), ATIVA_NOTA_ENTRADA_UNIFICADA = 1"));
    // An UPDATE on an empty table changes nothing and raises nothing, so the row is inserted when
    // there is none. Without it the entry rules further down would not be read.
    if (conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")) == 0)
        host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (INICIO_IMPOSTO_ENTRADA_AUTO, ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (TO_DATE('01/01/2026', 'DD/MM/YYYY'), 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, POSSUI_EXCECAO_REGRA_DIFAL, FORMA_CALCULO_DIFAL) "
                        "VALUES (5, '2501', 1, 'D')"));
    // The day lies after the start set in the configuration, 01/01/2026, and one day after the end
    // that rule 2 gets later, 09/12/2026. The time of 15:00 is part of the value passed.
    const QDateTime dia(QDate(2026, 12, 10), QTime(15, 0));
    // Only the material changes between calls; states, supplier, nature and day are fixed. A
    // change in the answer for the same material therefore comes from the rows altered in between.
    auto forma = [&](double material) {
        return RetornaFormaCalculoDIFAL(QStringLiteral("000"), QStringLiteral("MT"), QStringLiteral("SP"), 10, material, 1, 1, 2, 0, 1102, dia);
    };
    // Nothing decides: 'U'... unless the supplier is a source without form: empty text.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"));
    // With supplier 10 deleted there is no source left and the default "U" comes out. Once the
    // supplier exists without a form it does count as a source, and its empty text is returned in
    // place of the default.
    EXPECT_EQ(forma(9001), QStringLiteral("U"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (10, 'Fornecedor Sul', 100)"));
    EXPECT_EQ(forma(9001), QString());
    host(QStringLiteral("UPDATE NOVRA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'U' WHERE CODIGO_FORNECEDOR = 10"));
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 5 WHERE CODIGO_MATERIAL = 9002"));
    // Material 9001 has no classification, so the supplier's "U" decides. Material 9002 got
    // classification 5, which carries the exception and "D", and that outranks the supplier.
    EXPECT_EQ(forma(9001), QStringLiteral("U"));  // the supplier's
    EXPECT_EQ(forma(9002), QStringLiteral("D"));  // the classification's exception first
    // An entry rule comes before both; one informing nature and framing before one informing nothing.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                        "DIFAL_FORMA_CALCULO) VALUES (1, 1, 'MT', 'SP', 'U')"));
    // Rule 1 says "U" against the "D" of the classification, so this answer can come only from the
    // rule. Rule 2 then says "D" and fits the call in two more columns, which puts it ahead of
    // rule 1.
    EXPECT_EQ(forma(9002), QStringLiteral("U"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                        "NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, DIFAL_FORMA_CALCULO) VALUES (2, 1, 'MT', 'SP', 1, 2, 'D')"));
    EXPECT_EQ(forma(9002), QStringLiteral("D"));
    // A rule of another framing does not match; one ended before the day neither.
    host(QStringLiteral("UPDATE NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS SET ENQUADRAMENTO_ESTABELECIMENTO = 3 WHERE ID_PARAMETRO_IMP_ENT_ICMS = 2"));
    EXPECT_EQ(forma(9001), QStringLiteral("U"));
    // The framing is set back to the matching value so that the end date alone keeps rule 2 out.
    // Rule 1 takes over again with "U" for 9002, where the classification would have said "D".
    host(QStringLiteral("UPDATE NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS SET ENQUADRAMENTO_ESTABELECIMENTO = 2, DATA_FINAL = TO_DATE('09/12/2026', 'DD/MM/YYYY') "
                        "WHERE ID_PARAMETRO_IMP_ENT_ICMS = 2"));
    EXPECT_EQ(forma(9002), QStringLiteral("U"));
    // Without the automatic entry taxes the rules are not read.
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0"));
    // Both rules still exist at this point. "D" for 9002 is the classification's answer, which
    // shows that rule 1 with its "U" was passed over.
    EXPECT_EQ(forma(9002), QStringLiteral("D"));
}

// ---- the checks before an item is stored -----------------------------------------------------------

TEST_F(Itens, EachCheckBeforeStoringRefusesWithItsMessage)
{
    // The note is opened once for all the cases. Each case then inserts a row that would pass and
    // spoils one thing in it, so the message names the check that was reached.
    abre(700);
    const struct {
        const char *caso;
        std::function<void()> prepara;
        const char *mensagem;  // empty: stored
    } casos[] = {
        {"deferral 100", [&] { i("ICMS_DIFERIDO")->SetValue(100); }, ""},
        {"deferral 0", [&] { i("ICMS_DIFERIDO")->SetValue(0); }, ""},
        {"deferral 100.01", [&] { i("ICMS_DIFERIDO")->SetValue(100.01); },
         "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
        {"deferral -0.01", [&] { i("ICMS_DIFERIDO")->SetValue(-0.01); },
         "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"},
        {"outgoing CFOP", [&] { i("CODIGO_NATUREZA_OPERACAO")->SetValue(5102); }, "O CFOP informado não é de Entrada! Por favor, verifique! "},
        {"stock quantity", [&] {
             // A quantity of 0 is refused here together with obriga_ordem_compra = 1. The flag
             // lies on the detail and not on the row, so the loop sets it back before each case.
             i("QUANTIDADE_UND")->SetValue(0);
             detalhe->obriga_ordem_compra = 1;
         },
         "Quantidade de estoque deve ser maior que ZERO!\nVerifique a quantidade de compra ou o fator de conversão(Cadastro do Material) da unidade de medida "
         "informada!"},
        {"clearance state EX", [&] { i("UF_DESEMBARACO")->SetValue(QStringLiteral("EX")); }, "UF do desembaraço deve ser diferente de EX!"},
        // An ICMS credit of 200 on goods of 100: the unit cost comes out at -10.
        {"negative cost",
         [&] {
             // The item must credit ICMS for the rate to lower the cost: 100 of goods less 200 of
             // credit leaves -100, which over 10 units is -10.
             i("CREDITA_ICMS")->SetValue(1);
             i("ICMS")->SetValue(200);
         },
         "O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto do item não está maior que o Total de "
         "Produtos/Serviços!"},
        {"ST without base", [&] { i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("010")); }, "Informe Base Calculo ICMS ST "},
        {"ST without rate", [&] {
             // The three ST cases fill one amount more each time. With only the situation the base
             // is missing, with the base the rate, and with both the value, so the order of the
             // three messages is fixed as well.
             i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("010"));
             i("BASE_CALCULO_ICMS_ST")->SetValue(100);
         },
         "Informe Aliquota ICMS ST "},
        {"ST without value", [&] {
             i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("010"));
             i("BASE_CALCULO_ICMS_ST")->SetValue(100);
             i("ALIQUOTA_ICMS_ST")->SetValue(18);
         },
         "Informe Valor ICMS ST "},
        {"ST value without format", [&] { i("VALOR_ICMS_ST")->SetValue(5); },
         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório Informar o Formato!"},
        {"retained format 2 without base", [&] { i("FORMATO_ICMS_ST_RETIDO")->SetValue(2); },
         "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no Estabecimento, é Obrigatório Informar Base de "
         "Calculo, Aliquota e Valor!"},
        {"retained format 1 without value", [&] { i("FORMATO_ICMS_ST_RETIDO")->SetValue(1); },
         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar o valor de ICMS ST!"},
        {"warehouse switched off", [&] { i("CODIGO_ALMOXARIFADO")->SetValue(2); },
         "Operação não permitida! Almoxarifado 2 desativado para o Material 9001! Verifique o cadastro de Materiais!"},
        {"warehouse not of the material", [&] { i("CODIGO_ALMOXARIFADO")->SetValue(2); i("CODIGO_MATERIAL")->SetValue(9002); },
         "ATENÇÃO: O almoxarifado 2 não pertence a empresa 1, ou não pertence ao material 9002! Por favor, verifique! "},
        {"intermediary", [&] { i("IMPORT_TIPO_INTERMEDIADOR")->SetValue(2); },
         "Campo Intermediador não informado.(Aba Importação / Intermediador) \nPor favor, verifique!"},
        {"reduction", [&] { i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("020")); },
         "Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a Aliquota de Redução."},
        {"book observation", [&] { i("IMPRIME_OBS_LIVROS")->SetValue(1); },
         "Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos referente ao ICMS da nota do fornecedor!"},
        {"remittance note", [&] { detalhe->vRealizaApontamentoRetornoNotaRemessa = 1; },
         "Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de Retorno por Nota de Remessa, portanto, torna-se "
         "obrigatório o preenchimento da Nota Remessa!"},
        {"boxes", [&] { detalhe->utilizaQuantidadeCaixa = 1; }, "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!"},
        {"double DIFAL base", [&] {
             // The note's row is changed in the table while the opened note is not read again. The
             // refusal can come only if the check takes the form of calculation from the table at
             // the time of the post. The start of the loop empties the column again.
             host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET FORMA_CALCULO_DIFAL = 'D' WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
             i("DIFERENCIAL_ALIQUOTA")->SetValue(6);
         },
         "Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao Diferencial de Alíquota."},
    };
    // The form on the note and the three flags on the detail outlive a cancelled row, so they are
    // put back first. A flag left from one case would bring its own message into the next one.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET FORMA_CALCULO_DIFAL = NULL"));
        detalhe->obriga_ordem_compra = 0;
        detalhe->vRealizaApontamentoRetornoNotaRemessa = 0;
        detalhe->utilizaQuantidadeCaixa = 0;
        itens()->Insert();
        preencheItem();
        c.prepara();
        dialogs->shown.clear();
        const QString r = posta();
        // An empty message marks the limits that must be accepted, a deferral of exactly 0 and of
        // exactly 100. These two are stored, and without any box.
        if (*c.mensagem == 0) {
            EXPECT_EQ(r, QString()) << dialogs->lastText().toStdString();
            EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
        } else {
            EXPECT_EQ(r, QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            // After a refusal the row must still be in insert state with what was typed, so that
            // the user can correct it and post again. The test cancels it instead, which leaves
            // the list ready for the next Insert.
            EXPECT_EQ(itens()->State(), TDataSetState::dsInsert);
            itens()->Cancel();
        }
    }
}

// The check of the situation shows its box but answers True for an ICMS rate of 0, so the post
// goes through. Both are needed: the message was shown, and the row is in the table under the key
// read before the post.
TEST_F(Itens, ATaxedIcmsItemWithoutRateIsWarnedAndStillStored)
{
    abre(700);
    itens()->Insert();
    preencheItem();
    i("ICMS")->SetValue(0);
    const int chave = i("SEQUENCIAL_ITEM_ENTRADA")->AsInteger();
    dialogs->shown.clear();
    ASSERT_EQ(posta(), QString());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %1").arg(chave)), 1);
}

// Without a material the post passes over the checks, and it also writes nothing. The row is
// filled with values that the other tests see refused, so a check that ran by mistake would end
// the post.
TEST_F(Itens, ARowWithoutMaterialPostsWithoutAnyCheck)
{
    abre(700);
    itens()->Insert();
    preencheItem();
    // What every check would refuse, interactively and unattended alike.
    i("CODIGO_MATERIAL")->Clear();
    i("CODIGO_NATUREZA_OPERACAO")->SetValue(5102);
    i("ICMS_DIFERIDO")->SetValue(150);
    i("UF_DESEMBARACO")->SetValue(QStringLiteral("EX"));
    i("CODIGO_ALMOXARIFADO")->SetValue(2);
    detalhe->obriga_ordem_compra = 1;
    i("QUANTIDADE_UND")->SetValue(0);
    // The same row is posted twice, interactively and then unattended, since a refusal takes
    // another form in each: a box with an abort, or a raised error. After the first post the row
    // is no longer in insert state and has to be put in edit again.
    for (bool desassistido : {false, true}) {
        SCOPED_TRACE(desassistido);
        ImportacaoMultiCTeEmAndamento = desassistido;
        if (itens()->State() != TDataSetState::dsInsert)
            itens()->Edit();
        dialogs->shown.clear();
        EXPECT_EQ(posta(), QString());
        EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
        // Without a material nothing is stored either: the row waits in the list's cache.
        EXPECT_EQ(itensDaNota(), 0);
        EXPECT_TRUE(itens()->UpdatesPending());
    }
    // The flag is global and would reach the tests that follow, so it is lowered here together
    // with the detail's flag. The cached row is dropped as well.
    ImportacaoMultiCTeEmAndamento = false;
    detalhe->obriga_ordem_compra = 0;
    itens()->CancelUpdates();
}

// Note 701 belongs to company 2, outside Brazil. Three values that a Brazilian note would have
// refused are set beside the state "EX", and the box must be the one about the state, which shows
// where the skipping ends.
TEST_F(Itens, AnotherCountrySkipsTheFiscalChecksButNotTheLaterOnes)
{
    abre(701);
    itens()->Insert();
    preencheItem();
    // Warehouse 3 is the one of company 2 with material 9001 in stock. The warehouse is still
    // checked for another country, so the 1 from preencheItem would not do.
    i("CODIGO_ALMOXARIFADO")->SetValue(3);
    i("CODIGO_NATUREZA_OPERACAO")->SetValue(5102);   // no entry CFOP
    i("ICMS_DIFERIDO")->SetValue(150);               // beyond 100 %
    i("CODIGO_TIPO_CREDITO")->SetValue(999);         // not allowed
    i("UF_DESEMBARACO")->SetValue(QStringLiteral("EX"));
    EXPECT_EQ(posta(), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("UF do desembaraço deve ser diferente de EX!"));
    // Only the state is corrected, on the same row, which is still in insert. The outgoing CFOP,
    // the deferral of 150 and credit type 999 remain, and the item is stored with them.
    i("UF_DESEMBARACO")->Clear();
    EXPECT_EQ(posta(), QString()) << dialogs->lastText().toStdString();
    EXPECT_EQ(itensDaNota(701), 1);
}

// Starts with every import field empty and fills one after each refusal, so the message and the
// control brought forward must move on by one each time. The three lists are parallel: entry k of
// the data, of the messages and of the controls belong together.
TEST_F(Itens, TheImportDataAreRequiredInOrder)
{
    // Changed before abre, so that the note is opened with its category already marked as import.
    // That mark is what brings in the requirements below.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    abre(700);
    // A 0 is a valid entry for TIPO_DI, for the customs expenses and for IOF; what counts as
    // missing there is an empty field. The import base is different, and the end of the test shows
    // 0 refused for it.
    const std::pair<const char *, QVariant> dados[] = {
        {"TIPO_DI", 0},
        {"NUMERO_DI", QStringLiteral("26/0001")},
        {"DATA_REGISTRO_DI", QDateTime(QDate(2026, 12, 1), QTime(0, 0))},
        {"ID_ENTIDADE_EXPORTADOR", 100},
        {"UF_DESEMBARACO", QStringLiteral("SP")},
        {"LOCAL_DESEMBARACO", QStringLiteral("Santos")},
        {"DATA_DESEMBARACO", QDateTime(QDate(2026, 12, 2), QTime(0, 0))},
        {"BASE_CALCULO_IMPORTACAO", 100},
        {"DESPESAS_ADUANEIRAS", 0},
        {"IOF", 0},
    };
    const char *mensagens[] = {
        "Para nota de importação é necessário informar o Tipo DI!",
        "Para nota de importação é necessário informar o Número DI!",
        "Para nota de importação é necessário informar a Data Registro DI!",
        "Código do exportador incorreto ou não informado!",
        "Para nota de importação é necessário informar a UF Desembaraço!",
        "Para nota de importação é necessário informar o Local Desembaraço!",
        "Para nota de importação é necessário informar a Data Desembaraco!",
        "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!",
        "Para nota de importação é necessário informar o valor de despesas aduaneiras!",
        "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!",
    };
    itens()->Insert();
    preencheItem();
    // Emptied: the new item's defaults fill them (TIPO_DI for an import note, the amounts with 0).
    for (const char *c : {"TIPO_DI", "DESPESAS_ADUANEIRAS", "IOF"})
        i(c)->Clear();
    // The editor's control of each, brought forward on its page of "Importação" for the focus.
    const char *controles[] = {"cxDBRadioGroup2",        "DBEditNumeroDI",        "DBEditDataRegistroDI", "DBEdtExportador",          "DBEdit66",
                               "DBEditLocalDesembaraco", "DBEditDataDesembaraco", "DBEditBaseImportacao", "DBEditDespesasAduaneiras", "DBEditIOF"};
    auto *subPaginas = editor->findChild<TPageControl *>(QStringLiteral("PageControlImportacao"));
    // The pages are found by object name, and everything in the loop goes through the pointer.
    // ASSERT ends the test here instead of letting it run on with a null pointer.
    ASSERT_NE(subPaginas, nullptr);
    // With the first k filled, the (k+1)-th is asked for.
    for (size_t k = 0; k < std::size(dados); ++k) {
        SCOPED_TRACE(k);
        // Both page controls are first turned to other pages than the wanted ones. The checks
        // after the post would otherwise be met by the pages that the previous step left in front.
        editor->PageControl1->SetActivePage(editor->TabSheet2);
        subPaginas->SetActivePage(subPaginas->Pages(k < 7 ? 2 : 0));
        EXPECT_EQ(posta(), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(mensagens[k]));
        auto *controle = editor->findChild<QWidget *>(QString::fromLatin1(controles[k]));
        ASSERT_NE(controle, nullptr);
        EXPECT_EQ(editor->PageControl1->ActivePage(), editor->TS_Importacao);
        // The page is judged by whether it contains the control and not by its number, so the
        // control may sit at any depth inside that page.
        EXPECT_TRUE(subPaginas->ActivePage()->isAncestorOf(controle)) << subPaginas->ActivePage()->Caption().toStdString();
        i(dados[k].first)->SetValue(dados[k].second);
    }
    // A base of 0 counts as missing.
    i("BASE_CALCULO_IMPORTACAO")->SetValue(0);
    // All ten fields are filled at this point and only the base is back at 0, so the eighth
    // message can come only from treating 0 as missing. With 100 again the same row is stored.
    EXPECT_EQ(posta(), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(mensagens[7]));
    i("BASE_CALCULO_IMPORTACAO")->SetValue(100);
    EXPECT_EQ(posta(), QString()) << dialogs->lastText().toStdString();
}

// An asset received by transfer must carry an original value, and with fewer than 48 instalments
// that value must be greater than the base. The asset row is made during the post, before this
// comparison, so the refusals also show that the post undoes work done inside it.
TEST_F(Itens, TheCiapOriginalValueOfATransferAndTheAssetsUnitOfWork)
{
    abre(700);
    // These two settings of the editor turn on the asset handling and the transfer rule for the
    // rows below.
    editor->controle_patrimonial = 1;
    editor->vOperacaoControlePatrimonial = QStringLiteral("T");
    // The asset the editor creates on insert, on the module's connection: it lives in the post's unit.
    editor->aoGerarBem = [&] {
        auto q = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA, ID_BEM) "
                                             "VALUES (NOVRA_MAT.SQ_ITEM_ENTRADA_BEM.NEXTVAL, :I, 1)"));
        // The item's key is read when the hook runs, not when it is defined, so the one lambda
        // serves each new row of the loop.
        q->ParamByName(QStringLiteral("I"))->SetValue(i("SEQUENCIAL_ITEM_ENTRADA")->Value());
        q->ExecSQL();
    };
    // The two pairs with equal base and original differ only in the count of instalments: 48
    // passes and 47 is refused. originalDepois is what the field must hold afterwards, since the
    // refusal for equal values also sets it back to 0.
    const struct {
        int parcelas;
        double base, original;
        const char *mensagem;
        double originalDepois;
    } casos[] = {
        {48, 1000, 1000, "", 1000},  // 48 instalments: no comparison
        {47, 1000, 1000, "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de Parcelas é menor que 48. Por Favor "
                         "Verifique!",
         0},
        {47, 1000, 0, "Por Favor Informe o Valor Original do CIAP!", 0},
        {47, 900, 1000, "", 1000},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.parcelas);
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA_BEM"));
        itens()->Insert();
        preencheItem();
        i("GERAR_CIAP_BEM")->SetValue(1);
        i("NUMERO_PARCELA_CIAP_BEM")->SetValue(c.parcelas);
        i("VALOR_BASE_CIAP_BEM")->SetValue(c.base);
        i("VALOR_ORIGINAL_CIAP_BEM")->SetValue(c.original);
        // The CIAP instalments the editor's check wants: as many as told, summing the base.
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP"));
        // The instalments can be written only now, as their item key is given by Insert. The first
        // one takes the rest so that the sum is the base: for 47 instalments of 1000 it is 1000 -
        // 46 x 10 = 540, and 540 + 460 = 1000. A wrong sum would be refused by the editor before
        // the rule under test.
        for (int p = 1; p <= c.parcelas; ++p)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR) "
                                "VALUES (:K, :I, :P, :V)"),
                 {{"K", p}, {"I", i("SEQUENCIAL_ITEM_ENTRADA")->Value()}, {"P", p}, {"V", p == 1 ? c.base - (c.parcelas - 1) * 10.0 : 10.0}});
        const QString r = posta();
        // Read from the row after the post. For a refused case the row is still in insert, so this
        // is the value the user would see in the field.
        EXPECT_DOUBLE_EQ(i("VALOR_ORIGINAL_CIAP_BEM")->AsFloat(), c.originalDepois);
        if (*c.mensagem == 0) {
            EXPECT_EQ(r, QString()) << dialogs->lastText().toStdString();
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM")), 1);
        } else {
            EXPECT_EQ(r, QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            // The refusal came after the asset was made: it went with the post's unit.
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM")), 0);
            itens()->Cancel();
        }
    }
}

// While ImportacaoMultiCTeEmAndamento is set nobody can answer a box, so a refusal must be raised
// as an error with one fixed text. The batch divergence is the exception: it goes to the log and
// the item is stored. Both halves are repeated interactively, where the same faults end in a box
// and an abort.
TEST_F(Itens, UnattendedTheChecksRaiseAndABatchDivergenceIsLoggedWhileStored)
{
    // A transfer's asset whose CIAP instalments (10.00 each) agree with its count and base.
    const auto ciapDeTransferencia = [&](int parcelas, double base, double original) {
        editor->controle_patrimonial = 1;
        editor->vOperacaoControlePatrimonial = QStringLiteral("T");
        i("GERAR_CIAP_BEM")->SetValue(1);
        i("NUMERO_PARCELA_CIAP_BEM")->SetValue(parcelas);
        i("VALOR_BASE_CIAP_BEM")->SetValue(base);
        i("VALOR_ORIGINAL_CIAP_BEM")->SetValue(original);
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP"));
        // Each instalment is base / parcelas, so 470 over 47 gives 10 and 100 over 1 gives 100.
        // The count and the sum therefore agree, and only the original value can be refused. This
        // has to run after Insert, which gives the key that the rows refer to.
        for (int p = 1; p <= parcelas; ++p)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR) "
                                "VALUES (:K, :I, :K, :V)"),
                 {{"K", p}, {"I", i("SEQUENCIAL_ITEM_ENTRADA")->Value()}, {"V", base / parcelas}});
    };
    // Outside Brazil the situation checks of the fiscal step do not run: an unknown ICMS situation
    // meets the later check, which raises too.
    abre(701);
    ImportacaoMultiCTeEmAndamento = true;
    itens()->Insert();
    preencheItem();
    i("CODIGO_ALMOXARIFADO")->SetValue(3);
    i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("999"));
    dialogs->shown.clear();
    // The text is the raised error's own, not "Abort", and no box may have been shown. The flag is
    // lowered right after the cancel, before the interactive half.
    EXPECT_EQ(posta(), QStringLiteral("Multi CTe importado com inconsistências."));
    EXPECT_TRUE(dialogs->shown.empty());
    itens()->Cancel();
    ImportacaoMultiCTeEmAndamento = false;
    // Interactively the same situation is refused with its box.
    itens()->Insert();
    preencheItem();
    i("CODIGO_ALMOXARIFADO")->SetValue(3);
    i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("999"));
    EXPECT_EQ(posta(), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código Situação Tributária ICMS inválido!"));
    itens()->Cancel();

    abre(700);
    ImportacaoMultiCTeEmAndamento = true;
    // Each entry spoils one thing in a row that would otherwise pass. All of them must give the
    // same text, so the index in the trace is what tells which one failed.
    const std::vector<std::function<void()>> refusals = {
        [&] { i("ICMS_DIFERIDO")->SetValue(101); },
        [&] { i("UF_DESEMBARACO")->SetValue(QStringLiteral("EX")); },
        [&] {  // a credit above the goods value: a negative unit cost
            i("CREDITA_ICMS")->SetValue(1);
            i("ICMS")->SetValue(200);
        },
        [&] { i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("020")); },
        [&] {
            i("QUANTIDADE_UND")->SetValue(0);
            detalhe->obriga_ordem_compra = 1;
        },
        [&] { i("ICMS_DIFERIDO")->SetValue(-0.01); },
        [&] {
            // Written to the note's table row and not to the opened note. The loop empties the
            // form before each entry and once more after the last.
            host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET FORMA_CALCULO_DIFAL = 'D' WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
            i("DIFERENCIAL_ALIQUOTA")->SetValue(6);
        },
        [&] { detalhe->solicita_boletim_ocorrencia = 1; },  // no bulletin of the note holds the material
        [&] { ciapDeTransferencia(1, 100, 0); },     // a transfer's asset without its original value
        [&] { ciapDeTransferencia(47, 470, 470); },  // 47 instalments and an original no greater than the base
    };
    // The settings on the detail and on the editor are put back before each entry. Asset control
    // in particular would otherwise stay on after an entry that used ciapDeTransferencia.
    for (size_t k = 0; k < refusals.size(); ++k) {
        SCOPED_TRACE(k);
        detalhe->obriga_ordem_compra = 0;
        detalhe->solicita_boletim_ocorrencia = 0;
        editor->controle_patrimonial = 0;
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET FORMA_CALCULO_DIFAL = NULL"));
        itens()->Insert();
        preencheItem();
        refusals[k]();
        dialogs->shown.clear();
        EXPECT_EQ(posta(), QStringLiteral("Multi CTe importado com inconsistências."));
        EXPECT_TRUE(dialogs->shown.empty());
        itens()->Cancel();
    }
    detalhe->obriga_ordem_compra = 0;
    detalhe->solicita_boletim_ocorrencia = 0;
    editor->controle_patrimonial = 0;
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET FORMA_CALCULO_DIFAL = NULL"));
    // A stored item of a batch material whose batches no longer match: logged, and stored.
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 9001"));
    // The item is stored with 10 units and its batch holds 10. Setting the quantity to 12 creates
    // the difference that is looked for. The fields filled after it are the ones item() leaves
    // empty, so the other checks pass and the batch check is reached.
    item(7601);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) VALUES (1, 7601, 10)"));
    relista();
    itens()->Edit();
    i("QUANTIDADE_UND")->SetValue(12);
    i("CODIGO_TIPO_CREDITO")->SetValue(101);
    i("CODIGO_BASE_CREDITO")->SetValue(1);
    i("SITUACAO_TRIBUTARIA_IPI")->SetValue(QStringLiteral("03"));
    i("SITUACAO_TRIBUTARIA_PIS")->SetValue(QStringLiteral("70"));
    EXPECT_EQ(posta(), QString());
    // The whole list is compared: the fixed text, once. The refusals above raised their errors
    // without logging anything, as otherwise there would be more entries.
    EXPECT_EQ(comLog->log, QStringList{QStringLiteral("Multi CTe importado com inconsistências.")});
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT QUANTIDADE_UND FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7601")).toDouble(), 12.0);
    ImportacaoMultiCTeEmAndamento = false;
    // Interactively the same divergence is refused.
    itens()->Edit();
    // The batch still holds 10, so 13 differs as 12 did. With the flag lowered, the same check now
    // refuses, and the stored 12 is left alone by the cancel.
    i("QUANTIDADE_UND")->SetValue(13);
    EXPECT_EQ(posta(), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"));
    itens()->Cancel();
}

// ---- what the list shows beside the item, and its grid ---------------------------------------------

TEST_F(Itens, TheListNamesABulletinsItemsAsBilledAndTellsTheComposedOnes)
{
    // The rows of the bulletins must exist before the note is opened, since the list reads names,
    // bulletin text and composition when it opens. The composition added next belongs to product
    // 52 and so marks item 7802 alone.
    boletins();
    host(QStringLiteral("INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (52, 53, 2)"));
    item(7801, 9001);
    item(7802, 9002);
    item(7803, 12);
    abre(700);
    const struct {
        int item;
        const char *nome, *boletim;
        int composicao;
    } casos[] = {
        {7801, "Rock salt", "Pedido: 4001 - Parcial", 0},           // in a container of the bulletin's order: the export text
        {7802, "Embalagem faturada", "Pedido: 4001 - Parcial", 1},  // not in a container: the billing text; it has a composition
        {7803, "Arame", "", 0},                                      // the other note's bulletin: the material's own name
    };
    // Three sources of a name are told apart, the export text, the billing text and the material's
    // own, and the seeded texts differ for each product. Material 12 does stand in a bulletin, but
    // in that of note 701, which must not lend its name here.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), c.item));
        EXPECT_EQ(i("NOME_MATERIAL")->AsString(), QString::fromUtf8(c.nome));
        EXPECT_EQ(i("DESC_BOLETIM")->AsString(), QString::fromUtf8(c.boletim));
        EXPECT_EQ(i("POSSUI_COMPOSICAO")->AsInteger(), c.composicao);
    }
    // The boxes are shown with decimals only when the first row's material is composed.
    EXPECT_EQ(i("QUANTIDADE_CAIXA")->DisplayFormat, QStringLiteral(",0"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (51, 53, 1)"));
    // The format is decided when the list opens, from the first row. Item 7802 was composed all
    // along and the format still had no decimals; giving a composition to product 51, of the first
    // row, changes it only after this new reading.
    relista();
    EXPECT_EQ(i("QUANTIDADE_CAIXA")->DisplayFormat, QStringLiteral(",0.00"));
    // The search by description finds the bulletin's name.
    detalhe->cbCampoPesq->SetItemIndex(1);
    // Setting the text is enough here: the change itself starts the search, without a call to the
    // handler.
    detalhe->edtPesq->setText(QStringLiteral("emb"));
    EXPECT_EQ(i("SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), 7802);
}

// Item 7821 gets a row in each register that the list joins, and 7822 almost none, so both the
// found descriptions and the empty cases are read from one opening. The process rows name both
// items, which shows that the sums are kept apart.
TEST_F(Itens, TheListReadsTheDescriptionsAndTheProcessSumsOfAnItem)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')",
             "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (6, '25010020')",
             "UPDATE NOVRA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 6 WHERE CODIGO_MATERIAL = 9001",
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, VALOR) VALUES (1, 7821, 'P', 10)",
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, VALOR) VALUES (2, 7821, 'P', 5)",
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, VALOR) VALUES (3, 7821, 'A', 2.5)",
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, VALOR) VALUES (4, 7822, 'A', 99)",
         })
        host(QString::fromUtf8(sql));
    // Exported by entity 100 (suppliers 10 and 12: the lower code), through entity 101's intermediary.
    item(7821, 9001, 700, ", SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, UF_DESEMBARACO, ID_ENTIDADE_EXPORTADOR, IMPORT_ID_ENTIDADE_INTER",
         ", '03', '50', 'SP', 100, 101");
    item(7822, 9002);
    abre(700);
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7821));
    // The type of the expected value chooses the comparison in the loop: text is compared with
    // AsString, numbers with AsFloat. A code that should be compared as text must therefore be
    // given as a string, as the NCM is.
    const std::pair<const char *, QVariant> esperados[] = {
        {"DESCRICAO_SITUACAO_TRIBUTARIA", QStringLiteral("Tributada")},
        {"DESCRICAO_SITUACAO_IPI", QStringLiteral("Não tributada")},
        {"DESCRICAO_SITUACAO_PIS_COFINS", QStringLiteral("Com crédito")},
        {"UF_DESEMBARACO_DESCRICAO", QStringLiteral("São Paulo")},
        {"DESCRICAO_UNIDADE_ENTRADA", QStringLiteral("Quilograma")},
        {"CODIGO_NCM", QStringLiteral("25010020")},
        {"ID_FORNECEDOR_EXPORTADOR", 100},
        {"CODIGO_FORNECEDOR_EXPORTADOR", 10},
        {"RAZAO_FORNECEDOR_EXPORTADOR", QStringLiteral("Fornecedor Sul")},
        {"ID_ENTIDADE_INTERMEDIADOR", 101},
        {"NOME_INTERMEDIADOR", QStringLiteral("Inativo Ltda")},
        {"PREV_VALOR_PROCESSO_PRINCIPAL", 15.0},  // 10 + 5 of kind 'P'
        {"PREV_VALOR_PROCESSO_ADICIONAL", 2.5},
        {"PREV_TOTAL_GERAL", 0},
    };
    for (const auto &e : esperados) {
        SCOPED_TRACE(e.first);
        if (e.second.typeId() == QMetaType::QString)
            EXPECT_EQ(i(e.first)->AsString(), e.second.toString());
        else
            EXPECT_DOUBLE_EQ(i(e.first)->AsFloat(), e.second.toDouble());
    }
    // An item without processes reads 0, not empty.
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7822));
    // IsNull is asked separately, because AsFloat alone could not tell an empty sum from a sum of
    // 0. The additional sum of 99 belongs to this item and did not enter the 2.5 of the other.
    EXPECT_FALSE(i("PREV_VALOR_PROCESSO_PRINCIPAL")->IsNull());
    EXPECT_DOUBLE_EQ(i("PREV_VALOR_PROCESSO_PRINCIPAL")->AsFloat(), 0.0);
    EXPECT_DOUBLE_EQ(i("PREV_VALOR_PROCESSO_ADICIONAL")->AsFloat(), 99.0);
}

// Material 9002 is product 52, and each case sets that product's flag and its composition anew.
// The answer is asked for without reading the list again, so it has to come from the tables.
TEST_F(Itens, TheNoteHasComposedItemsByTheProductsFlagOrItsComposition)
{
    boletins();
    item(7811, 9002);
    abre(700);
    const struct {
        const char *flag;
        bool composicao, compostos;
    } casos[] = {
        {"1", false, true},   // composed by its flag
        {"0", true, true},    // by its composition
        {"0", false, false},  // neither
        {"NULL", true, true},  // an empty flag counts as 0
        {"2", true, false},   // another flag: its composition does not count
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.flag) + (c.composicao ? " with a composition" : ""));
        host(QStringLiteral("DELETE FROM NOVRA_VEN.COMPOSICAO"));
        // The flag is put into the statement as text, which allows the word NULL as well as the
        // numbers.
        host(QStringLiteral("UPDATE NOVRA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = %1 WHERE SEQUENCIAL_PRODUTO = 52").arg(QString::fromLatin1(c.flag)));
        if (c.composicao)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (52, 53, 2)"));
        EXPECT_EQ(detalhe->existemItensCompostos(), c.compostos);
    }
    // Another note's composed material does not count.
    host(QStringLiteral("UPDATE NOVRA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1"));
    // Every product is now flagged as composed, but note 701 has no items in this test. True here
    // would mean that the items of note 700 were counted.
    abre(701);
    EXPECT_FALSE(detalhe->existemItensCompostos());
}

// With the bulletin required, the material has to be in a bulletin of the same note. The post then
// also brings the motive's weight-loss mark into quebraPeso; motive 3 of bulletin 61 has it at 1.
TEST_F(Itens, TheWeightLossComesFromTheNotesBulletinForTheMaterial)
{
    boletins();
    abre(700);
    detalhe->solicita_boletim_ocorrencia = 1;
    itens()->Insert();
    preencheItem(9001);
    ASSERT_EQ(posta(), QString()) << dialogs->lastText().toStdString();
    EXPECT_EQ(detalhe->quebraPeso, 1);
    // Material 12 is only in another note's bulletin.
    itens()->Insert();
    // Material 12 is in bulletin 62, which belongs to note 701. A search by material alone would
    // find it and accept the item.
    preencheItem(12);
    EXPECT_EQ(posta(), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Material deverá pertencer ao Boletim de Ocorrência selecionado! "));
    itens()->Cancel();
    detalhe->solicita_boletim_ocorrencia = 0;
}

// The user types codes, while the item stores keys. The seeded codes and keys differ in every
// register, so a code stored by mistake in place of its key would be seen. The item is stored
// three times, to cover codes found, codes not found and codes emptied.
TEST_F(Itens, TheAssetCodesBecomeTheirRegistersKeysBeforeStoring)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (1, 500, 'Caminhão')",
             "INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (2, 501, 'Carreta')",
             "INSERT INTO NOVRA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (11, 70, 'Volvo')",
             "INSERT INTO NOVRA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (12, 71, 'Scania')",
             // Model 80 exists under both brands; model 81 only under Volvo.
             "INSERT INTO NOVRA_FIS.MODELO_BEM (ID_MODELO_BEM, CODIGO_MODELO_BEM, ID_MARCA_BEM, DESCRICAO) VALUES (21, 80, 11, 'FH')",
             "INSERT INTO NOVRA_FIS.MODELO_BEM (ID_MODELO_BEM, CODIGO_MODELO_BEM, ID_MARCA_BEM, DESCRICAO) VALUES (22, 80, 12, 'R450')",
             "INSERT INTO NOVRA_FIS.MODELO_BEM (ID_MODELO_BEM, CODIGO_MODELO_BEM, ID_MARCA_BEM, DESCRICAO) VALUES (23, 81, 11, 'FM')",
             "INSERT INTO NOVRA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO) VALUES (31, 'Veículos', 0)",
         })
        host(QString::fromUtf8(sql));
    abre(700);
    editor->controle_patrimonial = 1;
    itens()->Insert();
    preencheItem();
    // Two of these values must not survive the post: the depreciation mark of 1, which category 31
    // has at 0, and the CIAP base of 250, which has no meaning while GERAR_CIAP_BEM is 0.
    const std::pair<const char *, QVariant> digitados[] = {
        {"CODIGO_MARCA_BEM", 71}, {"CODIGO_MODELO_BEM", 80}, {"CODIGO_AGREGADO", 501}, {"ID_CATEGORIA_BEM", 31}, {"CALCULAR_DEPRECIACAO", 1},
        {"GERAR_CIAP_BEM", 0},    {"VALOR_BASE_CIAP_BEM", 250},
    };
    for (const auto &d : digitados)
        i(d.first)->SetValue(d.second);
    const int chave = i("SEQUENCIAL_ITEM_ENTRADA")->AsInteger();
    ASSERT_EQ(posta(), QString()) << dialogs->lastText().toStdString();
    const auto gravado = [&](const char *c) {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %2").arg(QString::fromLatin1(c)).arg(chave));
    };
    EXPECT_EQ(gravado("ID_MARCA_BEM").toInt(), 12);
    // Code 80 exists twice, with key 21 for brand 11 and key 22 for brand 12. The brand's key has
    // to be found first, since the model's code alone does not decide.
    EXPECT_EQ(gravado("ID_MODELO_BEM").toInt(), 22);  // Scania's model 80, not Volvo's
    EXPECT_EQ(gravado("ID_AGREGADO").toInt(), 2);
    EXPECT_EQ(i("DESC_AGREGADO")->AsString(), QStringLiteral("Carreta"));
    EXPECT_EQ(i("CALCULAR_DEPRECIACAO")->AsInteger(), 0);  // the category's
    EXPECT_DOUBLE_EQ(gravado("VALOR_BASE_CIAP_BEM").toDouble(), 0.0);  // no CIAP: no CIAP base
    EXPECT_TRUE(editor->DBEdtCodigoBem->isEnabled());                  // no asset code yet: it may be typed
    // Read again, the list shows the codes of what was stored.
    relista();
    // The codes are not what the item keeps; after reopening they have to be found back from the
    // stored keys. The row is located by its key, because reopening starts the list anew.
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), chave));
    EXPECT_EQ(i("CODIGO_MARCA_BEM")->AsInteger(), 71);
    EXPECT_EQ(i("CODIGO_MODELO_BEM")->AsInteger(), 80);
    EXPECT_EQ(i("CODIGO_AGREGADO")->AsInteger(), 501);
    EXPECT_EQ(i("DESC_AGREGADO")->AsString(), QStringLiteral("Carreta"));

    // A model the brand does not have, no aggregate, and an asset code already given.
    itens()->Edit();
    // Model 81 exists only under brand 11, while the item has brand 12, so the stored model key
    // must become empty and not keep the earlier 22. Emptying the aggregate's code likewise
    // removes both its key and its description.
    i("CODIGO_MODELO_BEM")->SetValue(81);
    i("CODIGO_AGREGADO")->Clear();
    i("CODIGO_BEM")->SetValue(500);
    ASSERT_EQ(posta(), QString()) << dialogs->lastText().toStdString();
    EXPECT_TRUE(gravado("ID_MODELO_BEM").isNull());
    EXPECT_TRUE(gravado("ID_AGREGADO").isNull());
    EXPECT_EQ(i("DESC_AGREGADO")->AsString(), QString());
    // With an asset code on the item, neither the code field nor its button may be used any
    // longer. Before, without a code, the field was enabled.
    EXPECT_FALSE(editor->DBEdtCodigoBem->isEnabled());
    EXPECT_FALSE(editor->b_bem->isEnabled());
    // An aggregate code of no asset leaves the aggregate as it was.
    itens()->Edit();
    // No asset has code 999. The key was already empty from the step before, and it stays that
    // way; the unknown code does not refuse the post.
    i("CODIGO_AGREGADO")->SetValue(999);
    ASSERT_EQ(posta(), QString()) << dialogs->lastText().toStdString();
    EXPECT_TRUE(gravado("ID_AGREGADO").isNull());
}

// Three items are enough for the grid: 7901 taxed with two order lines, 7902 exempt with one, and
// 7903 without any. Orders 55 and 56 both hold a line of material 9001, but 56 is tied to note
// 701.
TEST_F(Itens, TheGridShowsTheTaxBandsAndUnderAnItemItsOrderLines)
{
    item(7901, 9001);
    item(7902, 9002);
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '040' WHERE SEQUENCIAL_ITEM_ENTRADA = 7902"));
    item(7903, 12);
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (2026, 55, 1)",
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (2026, 56, 1)",
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (700, 2026, 55)",
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (701, 2026, 56)",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, "
             "VALOR_UNITARIO, FRETE, VALOR_ICMS_ST, VALOR_IPI, DESCONTO_VALOR, ACRESCIMO_VALOR, VALOR_TOTAL) VALUES (1, 2026, 55, 9001, 10, 4, 10, 5, 2, 3, 1, 0, 100)",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
             "VALUES (2, 2026, 55, 9001, 20, 9.5, 190)",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
             "VALUES (3, 2026, 55, 9002, 5, 2, 10)",
             // Another note's order: its line of material 9001 is not this note's.
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
             "VALUES (4, 2026, 56, 9001, 1, 1, 1)",
         })
        host(QString::fromUtf8(sql));
    abre(700);
    TcxGridDBBandedTableView *v = detalhe->view_ItensEntrada;
    QStringList bandas;
    for (const TcxGridBand &b : v->Bands)
        bandas << b.Caption;
    EXPECT_EQ(bandas, (QStringList{"Produto", "ICMS", "ST", "IPI", "DIFAL", "PIS", "COFINS"}));
    // The product band's captions as shown; "Nota Remessa" only where the category points returns by remittance.
    auto legendas = [&](int banda) {
        QStringList r;
        // Goes through the columns in the order in which the bands show them and keeps those of
        // the one band. The captions are thus compared for their order too, and a hidden column is
        // not among them.
        for (int c : v->ColumnsInBandOrder(true))
            if (v->Position(c).BandIndex == banda)
                r << v->Columns[size_t(c)].Caption;
        return r;
    };
    const QStringList produto = {" ", "Código", "Cód. Fabricante", "Nome", "Almox.", "Quantidade", "Und", "Unitário", "Valor Total", "% Desconto",
                                 "Desconto", "% Acréscimo", "Acréscimo", "Custo Médio", "CFOP", "Conta Contábil"};
    EXPECT_EQ(legendas(0), produto);
    detalhe->vRealizaApontamentoRetornoNotaRemessa = 1;
    // The flag takes effect on the column when the list is read, so it is followed by relista both
    // when it is raised and when it is lowered again.
    relista();
    EXPECT_TRUE(legendas(0).contains(QStringLiteral("Nota Remessa")));
    detalhe->vRealizaApontamentoRetornoNotaRemessa = 0;
    relista();
    EXPECT_EQ(legendas(0), produto);
    // An exempt ICMS situation (kind 2) puts the item's value under "Isentas", a taxed one nowhere.
    const int isentas = v->ColumnIndex(QStringLiteral("VALOR_ICMS_ISENTAS"));
    // A column that is not found would give an index below 0, and the lines after this use it to
    // index the columns. The test ends here instead.
    ASSERT_GE(isentas, 0);
    EXPECT_EQ(v->Position(isentas).BandIndex, 1);
    EXPECT_EQ(v->Columns[size_t(isentas)].Caption, QStringLiteral("Isentas"));
    // Row 0 is item 7901 with "000", row 1 is 7902 with "040". Both have a total of 100, so the
    // column depends on the situation and not on the amount.
    EXPECT_EQ(v->ViewCellText(0, isentas), QStringLiteral("0,00"));
    EXPECT_EQ(v->ViewCellText(1, isentas), QStringLiteral("100,00"));

    // Under each item, the lines of the note's orders of its material.
    TcxGridDetailLevel *oc = detalhe->view_ItensOrdemCompra;
    QStringList titulos;
    for (const TcxGridDBColumn &c : oc->Columns)
        titulos << c.Caption;
    EXPECT_EQ(titulos, (QStringList{"Ano/OC", "Ítem OC", "Material", "Nome", "Qtd. Solicitada", "Qtd. Recebida", "Und.", "Vl. Unitário", "Frete",
                                    "Impostos", "Desconto", "Acréscimo", "Total"}));
    for (int r = 0; r < 3; ++r)
        oc->SetExpanded(r, true);
    // Two lines of order 55 for material 9001, one for 9002 and none for 12. Counting the line of
    // order 56 would give 3 in the first row.
    EXPECT_EQ(oc->DetailRowCount(0), 2);
    EXPECT_EQ(oc->DetailRowCount(1), 1);
    EXPECT_EQ(oc->DetailRowCount(2), 0);
    // The taxes column adds two of the order line's amounts, 2 + 3 = 5. The freight happens to be
    // 5 as well, so the two equal cells next to each other are different columns.
    const QStringList primeira = {"2026/55", "1", "9001", "Sal grosso", "10,0000", "4,0000", "KG", "10,00", "5,00", "5,00", "1,00", "0,00", "100,00"};
    for (int c = 0; c < primeira.size(); ++c)
        EXPECT_EQ(oc->DetailCellText(0, 0, c), primeira[c]) << c;  // taxes: ICMS-ST 2 + IPI 3
    // Moving to another item closes what was open.
    itens()->First();
    // First and then Next makes sure that the cursor really moves, wherever the steps before left
    // it.
    itens()->Next();
    EXPECT_EQ(oc->ExpandedCount(), 0);

    // The grid's menu: Ins adds, Enter modifies, Ctrl+Del deletes the marked items.
    TPopupMenu *menu = TPopupMenu::AttachedTo(v);
    ASSERT_NE(menu, nullptr);
    QStringList entradas;
    for (TMenuItem *m : menu->Items())
        entradas << m->Caption() + QLatin1Char('=') + QKeySequence(m->ShortCut).toString();
    EXPECT_EQ(entradas, (QStringList{"Adiciona=Ins", "Modifica=Return", "Exclui=Ctrl+Del"}));
    dialogs->shown.clear();
    // The third entry, the deletion, is run with no item marked. It must lead to the same message
    // as the delete button and leave the three items alone.
    menu->Items().at(2)->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há ítens selecionados!"));
    EXPECT_EQ(itensDaNota(), 3);
}

// ---- the item's cost-distribution check -------------------------------------------------------------

TEST_F(Itens, TheDistributionIsComparedAtTheCentAndTheMaintenanceQuantityOnOpenNotes)
{
    // One stored item of 10 units at a total of 100 is the measure for all the cases. The check is
    // called directly, so nothing is posted and the item in the table stays as it is.
    item(7701);
    abre(700);
    auto distribui = [&](double valor, double quantidadeOS) {
        // The former row is removed first because the new one uses the same key 1. There is one
        // distribution row at a time, so its value and its quantity are the totals that the check
        // compares.
        host(QStringLiteral("DELETE FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                            "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR, QUANTIDADE_OS_MANUTENCAO) VALUES (1, 7701, 700, 9001, 1, :V, :Q)"),
             {{"V", valor}, {"Q", quantidadeOS}});
    };
    const QString aviso100 = QStringLiteral("O total do rateio custo ( 99,00 ) não confere com o \nvalor da nota ( 100,00 ) !");
    // A difference in value shows a box but lets the user go on; a difference in the maintenance
    // quantity stops him. 100.004 against 100 counts as equal, since both are 100.00 at the cent.
    // The quantity is compared only when the note requires it and is open: 4 against 10 passes on
    // a note with situation "F".
    const struct {
        const char *caso;
        double valor, quantidadeOS;
        bool exigeOS;
        const char *situacao;
        double totalItem, mercadoria;
        bool resultado;
        QString caixa;
    } casos[] = {
        {"equal beyond the cent", 100.004, 10, false, "A", 100, 100, true, QString()},
        {"differing value warns and goes on", 99, 10, false, "A", 100, 100, true, aviso100},
        {"no item total, goods value", 0, 10, false, "A", 0, 100, true, QStringLiteral("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota (  ) !")},
        {"no goods value, rows", 50, 10, false, "A", 100, 0, true, QStringLiteral("O total do rateio custo ( 50,00 ) não confere com o \nvalor da nota ( 0,00 ) !")},
        {"maintenance quantity differs", 100, 4, true, "A", 100, 100, false,
         QStringLiteral("A quantidade ( 4 ) da ordem de serviço na distribuição não confere com a \nquantidade do item ( 10 ) ! Por Favor verifique!")},
        {"maintenance quantity agrees", 100, 10, true, "A", 100, 100, true, QString()},
        {"closed note", 100, 4, true, "F", 100, 100, true, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        distribui(c.valor, c.quantidadeOS);
        nota()->Edit();
        // FindField gives null for a field the query does not have, where FieldByName would raise.
        // The requirement is then simply not set.
        if (TField *exige = nota()->FindField(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA")))
            exige->SetValue(c.exigeOS ? 1 : 0);
        f("SITUACAO")->SetValue(QString::fromLatin1(c.situacao));
        itens()->Edit();
        i("VALOR_TOTAL")->SetValue(c.totalItem);
        i("VALOR_MERCADORIA")->SetValue(c.mercadoria);
        dialogs->shown.clear();
        // The note and the item are both in edit with the case's values, and the check must read
        // them from there, as neither is posted. Both are cancelled afterwards, so each case
        // starts from the stored values again.
        EXPECT_EQ(detalhe->Verifica_RateioItem(), c.resultado);
        EXPECT_EQ(dialogs->lastText(), c.caixa);
        itens()->Cancel();
        nota()->Cancel();
    }
}

}  // namespace
