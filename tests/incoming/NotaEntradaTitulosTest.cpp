// " Títulos a Pagar " of the incoming detail: the stops before a title is proposed, the number a
// title takes, the freight instalments of a carrier's rules in one transaction and their removal,
// the delete of a title with the withheld-tax block in one transaction, and the advance picker
// linking the settled advances in the list's order until one is not. The same cases run on the
// embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "finance/U_Titulo_Pagar.h"
#include "framework/U_PesquisaGlobal5.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "incoming/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "oracle/Registry.h"
#include "vcl/DBGrids.h"

#include <QApplication>
#include <QCursor>
#include <QItemSelectionModel>

namespace {

// All cases act on invoice 920, which SetUp writes. A case first changes rows through host(),
// hostSql() or titulo(), then calls abre() to load them into the detail, then calls a handler and
// checks three things: the boxes in dialogs->shown, the screens in modal->shown and the rows in
// the database. Rows changed after abre() reach the detail only where something reads them again.
class Titulos : public NotaEntradaFixture {
public:
    // Works in layers: the base fixture's rows come first because this method only updates
    // category 1 and never inserts it. Derived fixtures such as Contrato call this method first in
    // turn, since their rows refer to invoice 920.
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // The order matters for a reader: species 1 is the category's own and species 2 the
        // company's default, and the tests about grants rest on that difference. The invoice comes
        // after currency 1, to which its CODIGO_INDICE refers. Category 8 is written here but used
        // only once frete() moves the invoice to it.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'TIT', 'Título')",
                 "INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 2)",
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1",
                 // The invoice worked on: company 1, supplier 10, 100.01, entered on 01/12/2026.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD, CODIGO_INDICE) "
                 "VALUES (920, 1, 10, 1, 900, '1', 'NFE', 'M', 'A', TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('01/12/2026', 'DD/MM/YYYY'), "
                 "100.01, 100.01, 2, 1)",
                 // Carrier rules: 10's entity is carrier 7; rule set 5 pays 40 % in 10 days, 60 % in 30.
                 "INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (5, 1, 40, 10)",
                 "INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (5, 2, 60, 30)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE, SEQUENCIAL_ESPECIE_TITULO) "
                 "VALUES (8, 'Frete', 1, 1, 1)",
             })
            host(QString::fromUtf8(sql));
        // Only species 1 is granted. Species 2, the default, stays ungranted, so a test that
        // deletes this grant leaves the user with neither, and a title moved to species 2
        // disappears for him. USER is taken from the connection, so the row fits whichever login
        // runs the tests.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 1, USER FROM DUAL"));
        // The user sees every title, not only those he created.
        host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_PAGAR) SELECT 1, 'Faturista', USER, 1 FROM DUAL"));
        // The row is added only when the table is empty. frete() changes this table with an
        // UPDATE, which would touch nothing without a row, and a second row would leave it open
        // which one holds the setting.
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (UTILIZA_FECHAMENTO_FIN_FRETE) VALUES (0)"));
    }
    // Puts the detail in the state of a user who opened invoice 920 for editing: list opened,
    // cursor on the invoice, dataset in edit, then the show event. The tests that loop call it
    // once per case so that the detail reads the rows the case has just written.
    void abre()
    {
        abreLista();
        // A failed ASSERT returns from abre() only. The test that called it goes on with the list
        // on another row, so when this line is reported, the failures after it are usually
        // consequences.
        ASSERT_TRUE(ws->Q_Nota_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 920));
        ws->Q_Nota_Entrada->Edit();
        detalhe->FormShow();
        // Enabled whatever state the show event left it in, because the category rules may switch
        // the title buttons. Those rules have a test of their own,
        // TheCategoryRulesSwitchTheTitleButtons.
        detalhe->b_add_vencimento->setEnabled(true);
    }
    // The freight invoice: category 8, the carrier on rule set 5 and the configuration on.
    void frete(const char *criterio = "T")
    {
        // The category is what makes the invoice a freight one, and limpa() puts it back to 1. A
        // table that uses both therefore calls limpa() first and frete() after it.
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 8 WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
        // There is no WHERE, so each carrier row takes rule set 5 and the criterion. limpa() does
        // not undo this, nor the switch set below; what brings an invoice back to the ordinary
        // path is its category.
        host(QStringLiteral("UPDATE NOVRA_VEN.TRANSPORTADORA SET ID_TRANSP_PARAMETROS_REGRAS = 5, CRITERIO_APROVACAO_PARCELAS = :C"),
             {{"C", QString::fromLatin1(criterio)}});
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1"));
    }
    // Writes one title of supplier 10, species 1, due on 15/12/2026, numbered from its key: 701
    // becomes "T701". Without baixa the title is unsettled. A null QVariant as nota leaves it
    // linked to no invoice, which is how the advance and contract tests start. A tributacao marks
    // it as the title of a withheld tax.
    void titulo(int chave, const char *origem, double valor, const char *baixa = nullptr, QVariant nota = 920, QVariant tributacao = QVariant())
    {
        // The settlement date is parsed as dd/MM/yyyy, so baixa must have that form: "20/11/2026"
        // works, an ISO date would give an invalid date. A null baixa is bound as a null value
        // instead of a date.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, "
                            "SEQUENCIAL_NOTA_ENTRADA, NUMERO_TITULO, ORIGEM, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA, CODIGO_INDICE, "
                            "SEQUENCIAL_ESPECIE_TITULO, SEQUENCIAL_TRIBUTACAO_ENTRADA) VALUES (:K, 1, 1, 10, :N, :NT, :O, :V, TO_DATE('01/11/2026', 'DD/MM/YYYY'), "
                            "TO_DATE('15/12/2026', 'DD/MM/YYYY'), :B, 1, 1, :TR)"),
             {{"K", chave}, {"N", nota}, {"NT", QStringLiteral("T%1").arg(chave)}, {"O", QString::fromLatin1(origem)}, {"V", valor},
              {"B", baixa ? QVariant(QDateTime(QDate::fromString(QString::fromLatin1(baixa), QStringLiteral("dd/MM/yyyy")), QTime(0, 0))) : QVariant()},
              {"TR", tributacao}});
    }
    // The invoice's titles as "value/due day/approval", by due date.
    QStringList titulos()
    {
        // Reads the stored rows, not the detail's dataset, so a test sees what was really written.
        // The key breaks ties between equal due dates and keeps the order of the result stable.
        auto q = NovaConsulta(QStringLiteral("SELECT VALOR, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), SITUACAO_APROVACAO FROM NOVRA_FIN.TITULO_PAGAR "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = 920 ORDER BY DATA_VENCIMENTO, SEQUENCIAL_TITULO_PAGAR"));
        q->Open();
        QStringList r;
        for (; !q->Eof(); q->Next())
            r << QString::number(q->Fields(0)->AsFloat(), 'f', 2) + QLatin1Char('/') + q->Fields(1)->AsString() + QLatin1Char('/') + q->Fields(2)->AsString();
        return r;
    }
    // Meant for counts. QVariant::toInt gives 0 for a null or non-numeric result, so an expected 0
    // cannot tell "no rows" from a query that returned nothing usable.
    int conta(const QString &sql) { return hostScalar(sql).toInt(); }
    // Takes std::string so that ordemComPrazo, which is no member of the fixture, can join a
    // number into its SQL with std::to_string.
    void hostSql(const std::string &sql) { host(QString::fromStdString(sql)); }
    // The fixture's invoice, grants and rules as SetUp left them, between the cases of a table.
    void limpa()
    {
        // The rows that hold a title's key go before the titles, and the tax lines before the tax
        // types. Grants and instalment rules are deleted and written again, because a case may
        // have emptied them. SITUACAO, NUMERO_COMPLEMENTO, purchase orders, carrier rows and
        // CONFIG_NOVRA are not reset here: a table that changes them has to do that itself.
        for (const char *sql : {"DELETE FROM NOVRA_MAT.VENCIMENTOS_NOTA", "DELETE FROM NOVRA_FIN.CUSTO_TITULO_PAGAR", "DELETE FROM NOVRA_FIN.TITULO_PAGAR",
                                "DELETE FROM NOVRA_MAT.TRIBUTACAO_ENTRADA", "DELETE FROM NOVRA_FIS.TIPO_IMPOSTO", "DELETE FROM NOVRA_FIN.ESPECIE_TITULO_USUARIO",
                                "DELETE FROM NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS",
                                "INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (5, 1, 40, 10)",
                                "INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (5, 2, 60, 30)",
                                "INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 1, USER FROM DUAL",
                                "DELETE FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 9",
                                "UPDATE NOVRA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 100.01, TOTAL_PRODUTOS = 100.01, CODIGO_FORNECEDOR = 10, CODIGO_CLIENTE = NULL, "
                                "SEQUENCIAL_CATEGORIA_ENTRADA = 1 "
                                "WHERE SEQUENCIAL_NOTA_ENTRADA = 920"})
            host(QString::fromUtf8(sql));
        // The boxes of the previous case are dropped, so that a count or an empty check in the
        // next case covers that case alone.
        dialogs->shown.clear();
    }
    // Stands in for the user in modal screens. Each expect() queues one function, used in the
    // order queued, that receives the opened form and returns its modal result. It has to be
    // queued before the click, because the handler returns only after the modal screen has ended.
    ScopedModal modal;
};

// A procedure replaced for one test, put back afterwards.
struct Substituta {
    // The name must already be registered: the result of findRoutine is dereferenced without a
    // test. The spelling has to be the registry's full name, schema and package included.
    Substituta(const char *nome, oracle::Routine corpo) : m_nome(QString::fromLatin1(nome))
    {
        // The present body is kept before the new one is registered under the same name; in the
        // other order the replacement would be saved as the original and stay for good.
        m_original = oracle::findRoutine(m_nome)->body;
        oracle::registerProcedure(m_nome, std::move(corpo));
    }
    // Restoring in the destructor also covers a test left early by a failed ASSERT or an
    // exception. The registry is reached through free functions, not through the fixture, so a
    // replacement left behind could reach the tests that follow.
    ~Substituta() { oracle::registerProcedure(m_nome, m_original); }
    QString m_nome;
    oracle::Routine m_original;
};

// Every case breaks one condition and expects the text of that condition, so the box also tells
// which check stopped the handler. Seen together, the cases show that a refusal is one box and an
// ordinary return.
TEST_F(Titulos, AddingStopsWithItsMessageBeforeAnyScreenOpens)
{
    // Each case: its setup, the box's text; no payables screen shows and no title is written.
    struct Caso {
        const char *nome;
        std::vector<const char *> prepara;
        const char *mensagem;
    };
    // The second case links 150 to an invoice of 100.01 and gets a box. Links of exactly 100.01
    // stop the action too, but silently, as
    // NothingIsProposedWhenAdvancesOrWithheldTaxesCoverTheRest shows. The last case removes the
    // only grant, so neither species 1 of the category nor the default 2 is left.
    const Caso casos[] = {
        {"zero total", {"UPDATE NOVRA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0, TOTAL_PRODUTOS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 920"},
         "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"},
        {"links above the total",
         {"INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, VALOR, "
          "DATA_BAIXA) VALUES (700, 1, 10, 920, 'A', 150, TO_DATE('20/11/2026', 'DD/MM/YYYY'))",
          "INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR_PAGO) VALUES (920, 700, 10, 150)"},
         "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"},
        // A customer's return: the issuer is client 30, whose entity has no type 3 relation.
        {"client not a supplier",
         {"INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO, SEQUENCIAL_ESPECIE_TITULO) "
          "VALUES (9, 'Devolução', 1, 1, 1)",
          "UPDATE NOVRA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 30, SEQUENCIAL_CATEGORIA_ENTRADA = 9 WHERE SEQUENCIAL_NOTA_ENTRADA = 920"},
         "Atenção! Este cliente não é um fornecedor!"},
        {"species of neither the category nor the default granted", {"DELETE FROM NOVRA_FIN.ESPECIE_TITULO_USUARIO"},
         "Espécie de Título não permitida para o usuário! Verifique!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        // Runs after limpa(), which would otherwise undo it, and before abre(), so the detail
        // opens on the broken data.
        for (const char *sql : c.prepara)
            host(QString::fromUtf8(sql));
        abre();
        // Cleared once more after opening, so a box shown by the opening itself would not count
        // towards the single one expected from the click.
        dialogs->shown.clear();
        // tenta() returns the text of an exception raised inside, so an empty string means the
        // handler came back normally: it refuses with a box and a return, without raising.
        EXPECT_EQ(tenta([&] { detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento); }), QString());
        EXPECT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(modal->shown.isEmpty());
        // Counts origin 'M' only, because the second case has an advance of origin 'A' in the
        // table from its own setup.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE ORIGEM = 'M'")), 0);
    }
}

TEST_F(Titulos, AnItemWhoseCostDistributionDivergesStopsAddingFirst)
{
    // The category distributes per item; item 9001 of 100.01 has no distribution. A withheld tax
    // without its title parameters would stop the action too, but comes after.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    // The material has two numbers, ID 901 and code 9001. The item refers to the code, and the
    // expected message names the item by it too.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (901, 9001, 'Sal grosso', 'KG')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                        "VALOR_TOTAL) VALUES (1, 920, 9001, 1, 100.01)"));
    // This tax asks for a title but has no row in TIPO_IMPOSTO_TITULO, which is the condition
    // tested in WithheldTaxTypesWithoutTitleParametersAreListedOnePerLine. With both problems
    // present, the single box shows which check comes first.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) VALUES (11, 'IRRF', 1, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                        "IMPOSTO_CREDITADO) VALUES (1, 920, 11, 1)"));
    abre();
    // The item dataset is closed, given key 920 and opened again, so the check on the cost
    // distribution finds item 9001 whatever the show event loaded.
    detalhe->Q_Item_Entrada->Close();
    detalhe->Q_Item_Entrada->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsInteger(920);
    detalhe->Q_Item_Entrada->Open();
    dialogs->shown.clear();
    // The handler sets flag to "Adiciona" when it goes on to propose a title. Emptied here and
    // still empty afterwards, it shows that the stop came before that step.
    detalhe->flag.clear();
    detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existem os itens (9001) com divergência de rateio de custo. Necessário ajustar antes de adicionar os "
                                                  "títulos a pagar!"));
    EXPECT_TRUE(detalhe->flag.isEmpty());
    EXPECT_TRUE(modal->shown.isEmpty());
}

// Four tax lines of three types lead to a message with two. Type 11 has two lines but is listed
// once; its parameters belong to company 2 and do not count for company 1. Type 12 has none at
// all. Type 13 has a row for company 1 and is left out.
TEST_F(Titulos, WithheldTaxTypesWithoutTitleParametersAreListedOnePerLine)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) VALUES (11, 'IRRF', 1, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) VALUES (12, 'INSS', 1, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) VALUES (13, 'ISS', 1, 1)"));
    // ISS has its parameters for company 1; IRRF only for company 2; IRRF appears on two lines.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_IMPOSTO_TITULO (ID_TIPO_IMPOSTO_TITULO, TIPO_IMPOSTO, CODIGO_EMPRESA) VALUES (1, 13, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_IMPOSTO_TITULO (ID_TIPO_IMPOSTO_TITULO, TIPO_IMPOSTO, CODIGO_EMPRESA) VALUES (2, 11, 2)"));
    int linha = 1;
    // The lines get the keys 1 to 4 in this order, so the repeated type 11 comes from two separate
    // rows of the invoice.
    for (int tipo : {11, 11, 12, 13})
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "IMPOSTO_CREDITADO) VALUES (:L, 920, :T, 1)"),
             {{"L", linha++}, {"T", tipo}});
    abre();
    // The argument is the note's number, 900, and not its key, 920. The two look alike and both
    // are plain integers, so a mix-up would compile.
    EXPECT_FALSE(detalhe->Valida_GeracaoTitPagar_ImpostosRetidos(900));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\n\n"
                                                  "Tipo Imposto: \n11 - IRRF\n12 - INSS"));
    // With the flag off, types 11 and 12 need no parameters any more, although none were added.
    // Type 13 keeps its flag and passes by its own row, so the result turns true.
    host(QStringLiteral("UPDATE NOVRA_FIS.TIPO_IMPOSTO SET GERA_TITULO_PAGAR = 0 WHERE TIPO_IMPOSTO IN (11, 12)"));
    EXPECT_TRUE(detalhe->Valida_GeracaoTitPagar_ImpostosRetidos(900));
}

// Full coverage is no error: the click ends without a box and without a screen. That sets it apart
// from links above the total, which are refused with a message.
TEST_F(Titulos, NothingIsProposedWhenAdvancesOrWithheldTaxesCoverTheRest)
{
    // Advances for the whole value; then withheld taxes equal, after rounding, to the rest.
    titulo(700, "A", 100.01, "20/11/2026");
    // An advance is linked in two places: the title carries the invoice's key, and this row holds
    // how much of it the invoice uses. Here that is 100.01 of 100.01, which leaves 0 to propose.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR_PAGO) "
                        "VALUES (920, 700, 10, 100.01)"));
    abre();
    detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento);
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_TRUE(dialogs->shown.empty());
    // The detail still lists the advance, so one row is expected although nothing was added. The
    // value confirms that it is the advance and not a new title.
    ASSERT_EQ(detalhe->Q_Titulo_Pagar->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(detalhe->Q_Titulo_Pagar->FieldByName(QStringLiteral("VALOR_TITULO"))->AsFloat(), 100.01);

    host(QStringLiteral("DELETE FROM NOVRA_MAT.VENCIMENTOS_NOTA"));
    host(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_PAGAR"));
    // GERA_TITULO_PAGAR is 0, so the check of the tax parameters has nothing to ask for. Otherwise
    // its message would stop the click before the withheld amount is compared with the rest.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) VALUES (11, 'IRRF', 1, 0)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                        "IMPOSTO_CREDITADO) VALUES (1, 920, 11, 100.01)"));
    // Opened a second time so that the detail reads the invoice without the advance and with the
    // tax line of 100.01: 100.01 − 100.01 leaves nothing.
    abre();
    detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento);
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR")), 0);
}

// Follows the number through three inputs: the note's number 900, the complement 3, which is used
// only when the materials parameter asks for it, and the instalment after the slash.
TEST_F(Titulos, EachInstalmentOfTheInvoiceTakesANumberOfItsOwn)
{
    // Number 900 with complement 3 under rule 1; "/n" is the first instalment number unused.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET NUMERO_COMPLEMENTO = 3 WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
    abre();
    EXPECT_EQ(detalhe->numeroTituloNota(), QStringLiteral("900/1"));
    // The detail is not opened again between the two calls, so numeroTituloNota has to read this
    // parameter at the time it is called. The same invoice goes from "900/1" to "900-3/1".
    host(QStringLiteral("UPDATE NOVRA_MAT.PARAMETRO_MATERIAIS SET COMPLEMENTO_TITULO = 1"));
    EXPECT_EQ(detalhe->numeroTituloNota(), QStringLiteral("900-3/1"));
    titulo(701, "M", 10);
    // titulo() numbers by key and would leave "T701", which collides with nothing. The row is
    // renamed so that the number the count leads to is already in use.
    host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET NUMERO_TITULO = '900-3/2' WHERE SEQUENCIAL_TITULO_PAGAR = 701"));
    // One title stored: the count gives 2, taken already, so 3.
    EXPECT_EQ(detalhe->numeroTituloNota(), QStringLiteral("900-3/3"));
    // A linked advance is no instalment of the invoice's own.
    titulo(702, "A", 10, "20/11/2026");
    EXPECT_EQ(detalhe->numeroTituloNota(), QStringLiteral("900-3/3"));
}

// Each case compares the stored titles with a list in order of due date. In the first case 10 and
// 30 days from 01/12/2026 give 11/12 and 31/12, and the two values add up to the invoice: 40.00 +
// 60.01 = 100.01.
TEST_F(Titulos, FreightInstalmentsFollowTheCarrierRulesWithTheWithheldAmountOnce)
{
    struct Caso {
        const char *nome;
        const char *criterio;
        // Amount of the one tax line written for the case; 0 writes no line.
        double retido;
        // Deletes the rows of rule set 5 while the carrier still points to it: a rule set without
        // instalments, not a carrier without rules.
        bool semParcelas;
        QStringList esperado;
    };
    // 40 % of 100.01 is 40.004 → 40.00; the last takes 100.01 − 40.00 = 60.01; 10.00 withheld
    // comes off the last only; criterion "S" approves instalment 1 of two; without rows one title
    // of the whole value less the withheld amount, due on the entry date.
    const Caso casos[] = {
        {"40 and 60", "T", 0, false, {"40.00/11/12/2026/N", "60.01/31/12/2026/N"}},
        {"withheld once", "T", 10, false, {"40.00/11/12/2026/N", "50.01/31/12/2026/N"}},
        {"first approved", "S", 0, false, {"40.00/11/12/2026/A", "60.01/31/12/2026/N"}},
        {"no instalment rows", "S", 10, true, {"90.01/01/12/2026/N"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        // After limpa(), which has just moved the invoice back to category 1, and before the
        // changes below, which remove instalments or add the tax.
        frete(c.criterio);
        if (c.semParcelas)
            host(QStringLiteral("DELETE FROM NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS"));
        if (c.retido > 0) {
            // The title flag is 0 here, so only the withheld amount matters: 60.01 − 10.00 = 50.01
            // on the last instalment, or 100.01 − 10.00 = 90.01 on a single title. No separate
            // title for the tax is expected.
            host(QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) VALUES (11, 'IRRF', 1, 0)"));
            host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                                "IMPOSTO_CREDITADO) VALUES (1, 920, 11, :V)"),
                 {{"V", c.retido}});
        }
        abre();
        detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento);
        // Freight titles are written straight from the rules. Neither the editor nor the advance
        // picker opens, unlike for an ordinary invoice.
        EXPECT_TRUE(modal->shown.isEmpty());
        EXPECT_EQ(titulos(), c.esperado);
        // The detail has to show the new rows without being opened again, so this checks its
        // refresh, while the line above checks the database.
        EXPECT_EQ(detalhe->Q_Titulo_Pagar->RecordCount(), c.esperado.size());
    }
}

// Two ways to end with no titles: the refusal before anything is written, and a failure after the
// first instalment, where the work already done has to be taken back.
TEST_F(Titulos, FreightGenerationWritesNothingWhenRefusedOrWhenAnInstalmentFails)
{
    frete();
    host(QStringLiteral("DELETE FROM NOVRA_FIN.ESPECIE_TITULO_USUARIO"));
    // Grants only species 2, the company's default, while category 8 asks for species 1. An
    // ordinary invoice could fall back on the default.
    host(QStringLiteral("INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 2, USER FROM DUAL"));
    abre();
    // The default species is granted, but the freight path has no fallback.
    detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
    EXPECT_TRUE(titulos().isEmpty());

    // With species 1 granted the next click passes the check that has just refused it, on the same
    // open detail, and reaches the writing of the instalments.
    host(QStringLiteral("INSERT INTO NOVRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 1, USER FROM DUAL"));
    // Both counters are declared before the replacement because its function refers to them:
    // locals are destroyed in reverse order, so the procedure is put back while they still exist.
    int chamadas = 0;
    int cursor = -1;  // the cursor while the instalments are written
    // Raises on the second call only, so the first instalment has passed this step when the error
    // comes. An empty table afterwards proves that both are undone together. Failing on the first
    // call would not show that.
    Substituta falha("NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR", [&](oracle::Session &, oracle::Args &) -> QVariant {
        // QApplication::overrideCursor() gives null when no override is set; cursor then keeps its
        // −1, and the comparison with the wait cursor fails.
        if (const QCursor *c = QApplication::overrideCursor())
            cursor = int(c->shape());
        if (++chamadas == 2)
            oracle::raiseApplicationError(20001, QStringLiteral("falha na segunda parcela"));
        return QVariant();
    });
    const QString erro = tenta([&] { detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento); });
    // The error has to reach the caller with its text, so the handler may not swallow it while it
    // undoes its work.
    EXPECT_NE(erro.indexOf(QStringLiteral("falha na segunda parcela")), -1) << erro.toStdString();
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(cursor, int(Qt::WaitCursor));
    // Checked after the exception: a wait cursor that was only restored on the normal way out
    // would still be set here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(titulos().isEmpty());
}

// Four titles of one invoice cover the three outcomes. The origin 'M' titles 701 and 702 are
// deleted. The advance 703 and the contract title 704 exist apart from this invoice, so their rows
// stay and only lose its key.
TEST_F(Titulos, RemovingOneFreightTitleRemovesAllAndDetachesAdvancesAndContracts)
{
    frete();
    titulo(701, "M", 40);
    titulo(702, "M", 50);
    titulo(703, "A", 10, "20/11/2026");
    titulo(704, "T", 5);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR_PAGO) "
                        "VALUES (920, 703, 10, 10)"));
    abre();
    // Any row will do, since the removal takes the whole set and does not depend on which title is
    // current.
    detalhe->Q_Titulo_Pagar->First();
    detalhe->b_exclui_vencimento->setEnabled(true);
    detalhe->b_exclui_vencimentoClick(detalhe->b_exclui_vencimento);
    // No answer was queued and no box appeared: this removal does not ask, while deleting an
    // ordinary title does, as the test of the withheld-tax block shows.
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (701, 702)")), 0);
    // Two conditions at once: the rows still exist, and they no longer name an invoice. A count of
    // 0 could mean deleted or still linked.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (703, 704) AND SEQUENCIAL_NOTA_ENTRADA IS NULL")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.VENCIMENTOS_NOTA")), 0);
    EXPECT_TRUE(detalhe->Q_Titulo_Pagar->IsEmpty());
}

// The two origins differ only in the question. In both the title itself survives, and what goes is
// the VENCIMENTOS_NOTA row and the invoice's key on the title.
TEST_F(Titulos, DetachingAnAdvanceAsksAndAContractTitleDoesNot)
{
    titulo(703, "A", 10, "20/11/2026");
    titulo(704, "T", 5);
    for (int t : {703, 704})
        host(QStringLiteral("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR_PAGO) "
                            "VALUES (920, :T, 10, 5)"),
             {{"T", t}});
    abre();
    // The ASSERT inside returns from this lambda only, so after a failed Locate the test goes on
    // without the click. The button is enabled by hand because its state follows the current row
    // and the category.
    auto exclui = [&](int chave) {
        ASSERT_TRUE(detalhe->Q_Titulo_Pagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        detalhe->b_exclui_vencimento->setEnabled(true);
        detalhe->b_exclui_vencimentoClick(detalhe->b_exclui_vencimento);
    };
    dialogs->expect(IDNO);
    exclui(703);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja DESVINCULAR o título de adiantamento da Nota?"));
    // Both link rows are still there, so the answer no left the advance as it was.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.VENCIMENTOS_NOTA")), 2);
    dialogs->shown.clear();
    exclui(704);
    // No answer is queued for title 704; the empty list shows that none was needed.
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 704")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 704 AND SEQUENCIAL_NOTA_ENTRADA IS NULL")), 1);
    // Only the advance 703, kept by the answer no, is left in the detail.
    EXPECT_EQ(detalhe->Q_Titulo_Pagar->RecordCount(), 1);
}

TEST_F(Titulos, AWithheldTaxTitleCannotBeDeletedWhileAnOrdinaryOneCan)
{
    titulo(701, "M", 90);
    // The last argument, 5, goes into SEQUENCIAL_TRIBUTACAO_ENTRADA. Having that key is all that
    // sets this title apart from 701, as origin and supplier are the same.
    titulo(702, "M", 10, nullptr, 920, 5);
    abre();
    // Moving the cursor is enough to switch the buttons; nothing is clicked. The delete button
    // goes off on the tax title and comes back on the ordinary one, so the state is worked out for
    // each row.
    ASSERT_TRUE(detalhe->Q_Titulo_Pagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 702));
    EXPECT_FALSE(detalhe->b_exclui_vencimento->isEnabled());
    EXPECT_TRUE(detalhe->b_modifica_vencimento->isEnabled());
    ASSERT_TRUE(detalhe->Q_Titulo_Pagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 701));
    EXPECT_TRUE(detalhe->b_exclui_vencimento->isEnabled());
}

// Deleting title 701 also moves the due date of the tax title 702. The test runs the same deletion
// twice, once with the second step failing and once with it working, and so shows that the two
// steps stand or fall together.
TEST_F(Titulos, AFailureOfTheWithheldTaxBlockLeavesTheDeletedTitleInPlace)
{
    // Withheld-tax title 702 due on 15/12 falls due with the remaining ordinary title 703.
    titulo(701, "M", 45);
    titulo(702, "M", 10, nullptr, 920, 5);
    titulo(703, "M", 45);
    // Three different due dates make the result readable: 701 on 10/12, 702 on 15/12 from
    // titulo(), 703 on 20/12. Once 701 is gone, 703 is the only ordinary title left, and 702 has
    // to move to 20/12.
    host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = TO_DATE('20/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_PAGAR = 703"));
    host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = TO_DATE('10/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_PAGAR = 701"));
    abre();
    // Queues its own answer yes on each run, because the deletion asks every time and the lambda
    // is used twice.
    auto exclui701 = [&] {
        ASSERT_TRUE(detalhe->Q_Titulo_Pagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 701));
        dialogs->expect(IDYES);
        detalhe->b_exclui_vencimentoClick(detalhe->b_exclui_vencimento);
    };
    {
        // The inner block limits the replacement: at its closing brace the real procedure is back,
        // and the second run below depends on that.
        Substituta falha("NOVRA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO",
                         [](oracle::Session &, oracle::Args &) -> QVariant { oracle::raiseApplicationError(20001, QStringLiteral("falha injetada")); });
        const QString erro = tenta(exclui701);
        EXPECT_NE(erro.indexOf(QStringLiteral("falha injetada")), -1) << erro.toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 701")), 1);
    // The detail still lists all three titles after the failure, in step with the database.
    EXPECT_EQ(detalhe->Q_Titulo_Pagar->RecordCount(), 3);

    // The same action on the same detail now succeeds, so the failure left nothing behind that
    // blocks another attempt.
    exclui701();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 701")), 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 702")).toString(),
              QStringLiteral("20/12/2026"));
}

// A delivered order 2026/1 of supplier 10 in purchase process 2026/7, whose payment row pays in
// `dias` days after the invoice's issue.
void ordemComPrazo(Titulos *t, int dias)
{
    // The order carries what the tests calculate with: a value of 50, commitment 55 and the
    // process 2026/7. All keys are fixed, so a second call in one test needs the earlier rows
    // deleted first.
    t->hostSql("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO, "
               "ENVIADA, APROVADO, VALOR_TOTAL, ANO_PROCESSO, NUMERO_PROCESSO, CODIGO_EMPENHO, CODIGO_INDICE) "
               "VALUES (2026, 1, 'OC-1', 1, 10, TO_DATE('01/11/2026', 'DD/MM/YYYY'), 1, 1, 50, 2026, 7, 55, 1)");
    // This row ties the order to invoice 920; without it the payment form would have no way to the
    // invoice.
    t->hostSql("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (920, 2026, 1)");
    t->hostSql("INSERT INTO NOVRA_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, 'Prazo', " + std::to_string(dias) + ")");
    // Found through the supplier and the process. Its own date, 20/12/2026, is not what 20 days
    // after the issue give, 21/12, so the expected result shows that the days count and not this
    // date.
    t->hostSql("INSERT INTO NOVRA_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, CODIGO_FORNECEDOR, ANO_PROCESSO, NUMERO_PROCESSO, ID_FORMA_PAGAMENTO, "
               "DATA_VENCIMENTO) VALUES (1, 10, 2026, 7, 1, TO_DATE('20/12/2026', 'DD/MM/YYYY'))");
}

// Plays a whole addition: the handler fills a new title, the scripted user checks it, types a due
// date where none was suggested, and saves. The stored row is compared afterwards, so a value
// shown but not saved would be noticed.
TEST_F(Titulos, TheProposedTitleOpensInTheEditorFilledFromTheInvoiceAndIsStored)
{
    // Minimum due date: entry 01/12/2026 + 5 = 06/12/2026. An order's payment form of 20 days
    // after the issue (01/12) suggests 21/12, later, so it wins; one of 2 days (03/12) is earlier
    // and loses, yet the date still counts as suggested. Without a suggestion the editor leaves
    // the due date to the user, who types 06/12/2026.
    struct Caso {
        const char *nome;
        // A value of 0 would still write an order, one that pays on the issue date; only a
        // negative one leaves it out.
        int diasOrdem;  // -1: no order
        // vencimento is the date finally stored. sugerida is the mark expected in
        // InsereDataVencimentoTitulo: "S" or empty.
        const char *vencimento, *sugerida;
    };
    const Caso casos[] = {{"no suggestion", -1, "06/12/2026", ""}, {"order later", 20, "21/12/2026", "S"}, {"order earlier", 2, "06/12/2026", "S"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        // limpa() does not cover the purchase tables or the finance parameters. They are emptied
        // for each case because ordemComPrazo writes the same keys every time.
        hostSql("DELETE FROM NOVRA_MAT.PAGAMENTO_COMPRA");
        hostSql("DELETE FROM NOVRA_MAT.FORMA_PAGAMENTO");
        hostSql("DELETE FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE");
        hostSql("DELETE FROM NOVRA_MAT.ORDEM_COMPRA");
        hostSql("DELETE FROM NOVRA_FIN.PARAMETROS");
        hostSql("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO) VALUES (1, 5)");
        if (c.diasOrdem >= 0)
            ordemComPrazo(this, c.diasOrdem);
        abre();
        bool aberto = false;
        modal->expect([&](TForm *f) {
            auto *e = qobject_cast<TF_Titulo_Pagar_Detalhe *>(f);
            // EXPECT with an explicit return, not ASSERT: gtest's ASSERT returns without a value,
            // which does not compile in a function that has to return a modal result.
            EXPECT_TRUE(e);
            if (!e)
                return mrCancel;
            // Set inside the scripted function and checked after the click. If the editor never
            // opened, none of the checks in here would have run, and the case could pass without
            // them.
            aberto = true;
            TDataSet *t = e->MainTable;
            // Insert state means the title is not stored yet. With the automatic saving switched
            // on, as in the next test, the editor opens in edit state instead.
            EXPECT_EQ(t->State(), TDataSetState::dsInsert);
            auto texto = [t](const char *c) { return t->FieldByName(QString::fromLatin1(c))->AsString(); };
            auto dia = [t](const char *c) { return t->FieldByName(QString::fromLatin1(c))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); };
            EXPECT_EQ(t->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsInteger(), 920);
            EXPECT_EQ(t->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger(), 10);
            EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 100.01);
            EXPECT_EQ(texto("NUMERO_TITULO"), QStringLiteral("900/1"));
            EXPECT_EQ(texto("NUMERO_TITULO_BANCO"), QStringLiteral("."));
            EXPECT_EQ(texto("ORIGEM"), QStringLiteral("M"));
            EXPECT_EQ(dia("DATA_EMISSAO"), QStringLiteral("01/12/2026"));
            // A null date reads as an empty string through dia(), and an empty string equals a
            // null QString, so one comparison serves the cases with and without a suggestion.
            const QString mostrado = *c.sugerida ? QString::fromLatin1(c.vencimento) : QString();
            EXPECT_EQ(dia("DATA_VENCIMENTO"), mostrado);
            EXPECT_EQ(dia("DATA_VENCIMENTO_ORIGINAL"), mostrado);
            if (!*c.sugerida)
                for (const char *d : {"DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL"})
                    t->FieldByName(QString::fromLatin1(d))->SetAsDateTime(QDateTime(QDate(2026, 12, 6), QTime(0, 0)));
            EXPECT_EQ(detalhe->flag, QStringLiteral("Adiciona"));
            // With the order of 2 days the date shown is the minimum, 06/12, and the mark is still
            // "S": it tells that an order had a date to offer, not that its date was taken.
            EXPECT_EQ(detalhe->InsereDataVencimentoTitulo, QString::fromLatin1(c.sugerida));
            EXPECT_TRUE(e->AtivaOuDesativa);
            // isVisibleTo asks whether the button would show if the editor did, so the check holds
            // although the scripted editor may not be on screen. A plain isVisible could be false
            // for that reason alone.
            EXPECT_FALSE(e->B_Novo->isVisibleTo(e));
            EXPECT_FALSE(e->Novo1->isVisible());
            EXPECT_FALSE(e->Novo1->Enabled());
            EXPECT_FALSE(e->RG_Origem->isEnabled());
            // Saves through the editor's own button, so its checks and its posting run as they do
            // for a user.
            e->B_Grava->Click();
            return mrOk;
        });
        detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(titulos(), QStringList{QStringLiteral("100.01/") + QString::fromLatin1(c.vencimento) + QStringLiteral("/N")});
        EXPECT_EQ(detalhe->Q_Titulo_Pagar->RecordCount(), 1);
        // While the editor is open the title is the table worked on; afterwards the detail has to
        // be back on the invoice, or its own save would act on the wrong dataset.
        EXPECT_EQ(detalhe->MainTable, ws->Q_Nota_Entrada);
    }
}

TEST_F(Titulos, ATitleSavedAsProposedIsStoredBeforeTheEditorOpensAndGetsItsOrdersCostRow)
{
    // The order's share: ROUND(50 × 1 / 100.01 × 100.01, 2) = 50.00 for cost object 77 and
    // commitment 55 (no index value: the factor counts as 1); the editor keeps it.
    hostSql("UPDATE NOVRA.CONFIG_NOVRA SET INSERE_TITULO_AUTOMATICO_NF = 1, DATA_SISTEMA_CUSTO_NE = TO_DATE('01/01/2026', 'DD/MM/YYYY')");
    hostSql("UPDATE NOVRA_FIS.EMPRESA SET CODIGO_OBJETO_CUSTO = 77 WHERE CODIGO_EMPRESA = 1");
    hostSql("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (55, 'Compras de insumos')");
    hostSql("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (77, 'Abate')");
    // The order gives two things here: the due date, 01/12 + 20 days = 21/12, and the amount of 50
    // with commitment 55 for the cost row.
    ordemComPrazo(this, 20);
    abre();
    QVariant chave;
    modal->expect([&](TForm *f) {
        // A static_cast, without the check of the previous test: the function relies on the editor
        // being the first screen to open. With an open advance the picker would come first.
        auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        EXPECT_EQ(e->MainTable->State(), TDataSetState::dsEdit);
        chave = e->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
        // Counted while the editor is still open, which proves that the row was stored before the
        // user could act.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 920")), 1);
        // The editor lists the row: it is the title's distribution, not one to make again.
        EXPECT_EQ(e->Q_Custo_Titulo_Pagar->RecordCount(), 1);
        // Leaves the editor without saving, which would discard a title that was only being
        // inserted. This one is stored already and has to stay.
        deixaComEsc(dialogs, e->MainTable);
        return mrCancel;
    });
    detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento);
    EXPECT_EQ(modal->shown.size(), 1);
    // Left without saving, the title stays.
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("100.01/21/12/2026/N")});
    const auto custo = host(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                            {{"T", chave}});
    // ASSERT, because the lines below index row 0, which must exist.
    ASSERT_EQ(custo.result.rows.size(), 1u);
    EXPECT_EQ(custo.result.rows[0][0].toInt(), 77);
    EXPECT_EQ(custo.result.rows[0][1].toInt(), 55);
    EXPECT_DOUBLE_EQ(custo.result.rows[0][2].toDouble(), 50.0);
}

// Calls the suggestion directly, with no screen: orders are handed over in IN list 70 and the date
// comes back in the second argument.
TEST_F(Titulos, BulletinOrdersSuggestTheirShortestPaymentInstalment)
{
    // Order 61's condition pays in 30 and 15 days: issue 01/12/2026 + 15.
    hostSql("INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (3, '15/30', '15/30')");
    // The instalment with the lower key is the longer one, 30 days. Taking the first row by key
    // would give 31/12/2026, so the expected 16/12 needs the real minimum of the days.
    hostSql("INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (1, 3, 2, 30)");
    hostSql("INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (2, 3, 1, 15)");
    hostSql("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (61, 1, 3)");
    abre();
    // The list is filled through free functions and is not part of the fixture, so it is emptied
    // first. With no order in it the call leaves data empty.
    LimpaClausulaIn(70);
    QString data;
    detalhe->DataVencimentoSugerida(0, data);
    EXPECT_EQ(data, QString());
    InsereClausulaIn(70, 61);
    detalhe->DataVencimentoSugerida(0, data);
    EXPECT_EQ(data, QStringLiteral("16/12/2026"));
}

TEST_F(Titulos, ABulletinsOrderGivesTheDueDateAndTheContractualDiscount)
{
    // Bulletin 71 of the invoice returns order 61 (condition 15/30 days, its item at a
    // contractual discount of 2.5 %): issue 01/12/2026 + 15 = 16/12, later than the minimum
    // 06/12. ROUND(100.01 × 2.5 / 100, 2) = 2.50 > 0, so the discount applies, dated the later of
    // the due date and the server's day.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO) VALUES (1, 5)",
             "UPDATE NOVRA_VEN.PARAMETROS SET GERA_DESC_TIT_ACORDO_COMERCIAL = 1 WHERE CODIGO_EMPRESA = 1",
             "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (3, '15/30', '15/30')",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (1, 3, 2, 30)",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (2, 3, 1, 15)",
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (61, 1, 3)",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, DESCONTO_CONTRATUAL) VALUES (611, 61, 1, 2.5)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOTA_SAIDA) VALUES (601, 61, 7001)",
             "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, OPERACAO, SEQUENCIAL_NOTA_ENTRADA) "
             "VALUES (71, 1, 61, 'P', 920)",
             "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO) "
             "VALUES (711, 71, 61, 611)",
         })
        host(QString::fromUtf8(sql));
    // Everything the suggestion needs is joined by now: bulletin 71 names invoice 920 and order
    // 61, its item 711 names the order's item 611 with the discount, and the order names condition
    // 3 with its instalments.
    abre();
    const QDate vencimento(2026, 12, 16);
    // Asked of the server and not of the local clock, since the discount date expected below is
    // compared with the server's day.
    const QDate hoje = DataHoraServidor().date();
    bool aberto = false;
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        TDataSet *t = e->MainTable;
        aberto = true;
        EXPECT_EQ(detalhe->InsereDataVencimentoTitulo, QStringLiteral("S"));
        EXPECT_EQ(t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date(), vencimento);
        // The field holds the percentage, 2.5, as the "%" of DESC_TIPO_DESCONTO below says, and
        // not the amount of 2.50, which happens to look the same for this invoice.
        EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("DESCONTO"))->AsFloat(), 2.5);
        // The day the tests run decides the branch: up to 16/12/2026 the due date is expected,
        // after it the server's day.
        EXPECT_EQ(t->FieldByName(QStringLiteral("DATA_DESCONTO"))->AsDateTime().date(), hoje > vencimento ? hoje : vencimento);
        EXPECT_EQ(t->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO"))->AsString(), QStringLiteral("%"));
        deixaComEsc(dialogs, t);
        return mrCancel;
    });
    detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento);
    EXPECT_TRUE(aberto);
}

TEST_F(Titulos, ATitleTheUserMayNotSeeIsNeitherChangedNorDeleted)
{
    // Species 2 is not granted to the user, so the payables list holds nothing for its key.
    titulo(701, "M", 100.01);
    // No WHERE is needed, as 701 is the only title. The detail still lists it by its invoice, but
    // the user's list of payables does not.
    hostSql("UPDATE NOVRA_FIN.TITULO_PAGAR SET SEQUENCIAL_ESPECIE_TITULO = 2");
    abre();
    detalhe->b_modifica_vencimentoClick(detalhe->b_modifica_vencimento);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não possui direitos para alterar este vencimento !"));
    // The handler sets its mode before it checks the right, so the flag reads "Modifica" even
    // though the change was refused.
    EXPECT_EQ(detalhe->flag, QStringLiteral("Modifica"));
    dialogs->shown.clear();
    detalhe->b_exclui_vencimentoClick(detalhe->b_exclui_vencimento);
    // Exactly one box: the refusal takes the place of the question whether to delete, so no answer
    // had to be queued.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não possui direitos para excluir este vencimento !"));
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR")), 1);
}

TEST_F(Titulos, ChangingATitleLocksItForAClosedOrAnAutomaticFreightInvoice)
{
    // Written once for all cases. The loop does not call limpa(), which would delete it.
    titulo(701, "M", 100.01);
    struct Caso {
        const char *nome, *situacao;
        bool frete, travado;
    };
    const Caso casos[] = {{"open", "A", false, false}, {"closed", "F", false, true}, {"automatic freight", "A", true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes the category that frete() sets. Its switch in CONFIG_NOVRA stays on after a
        // freight case, which is a reason to keep that case last in the table.
        hostSql("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 920");
        if (c.frete)
            frete();
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = 920"), {{"S", QString::fromLatin1(c.situacao)}});
        abre();
        detalhe->b_modifica_vencimento->setEnabled(true);
        bool aberto = false;
        modal->expect([&](TForm *f) {
            auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
            aberto = true;
            // A closed invoice locks the editor, and so does an open one whose titles come from
            // the carrier's rules, where a change by hand would part from them.
            EXPECT_EQ(e->v_nota_entrada_fechado, c.travado);
            // The list behind the editor: created unshown, opened on the title with every situation.
            EXPECT_TRUE(F_Titulo_Pagar);
            if (!F_Titulo_Pagar)
                return mrCancel;
            // The list is created only to give the editor its dataset. It exists while the editor
            // is open, and the check after the click expects the global pointer to be null again.
            EXPECT_FALSE(F_Titulo_Pagar->isVisible());
            TQuery *lista = F_Titulo_Pagar->Q_TituloPagar;
            EXPECT_EQ(lista->ParamByName(QStringLiteral("CHAVE"))->AsInteger(), 701);
            // All three situations are asked for, so the title is found whether it is open,
            // overdue or settled. With CHAVE at 701 the list still holds that one row.
            for (const char *p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
                EXPECT_EQ(lista->ParamByName(QString::fromLatin1(p))->AsString(), QStringLiteral("S")) << p;
            EXPECT_EQ(lista->RecordCount(), 1);
            EXPECT_EQ(e->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsInteger(), 701);
            EXPECT_FALSE(e->B_Novo->isVisibleTo(e));
            EXPECT_FALSE(e->RG_Origem->isEnabled());
            deixaComEsc(dialogs, e->MainTable);
            return mrCancel;
        });
        detalhe->b_modifica_vencimentoClick(detalhe->b_modifica_vencimento);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(F_Titulo_Pagar, nullptr);
        EXPECT_EQ(detalhe->flag, QStringLiteral("Modifica"));
        EXPECT_EQ(detalhe->MainTable, ws->Q_Nota_Entrada);
        // abre() put the invoice in edit state. It is cancelled so that the next case can change
        // the row and open it anew.
        ws->Q_Nota_Entrada->Cancel();
    }
}

// Sets the two rule fields directly on the detail and calls the method that reads them, so the
// cases need no category rows. Only the presence of a title goes through the database.
TEST_F(Titulos, TheCategoryRulesSwitchTheTitleButtons)
{
    titulo(701, "M", 100.01);
    abre();
    struct Caso {
        const char *nome;
        int obrigatorio, contrato;
        bool comTitulos, adiciona, modifica, exclui;
    };
    // 2: the invoice takes no titles; an expense contract's invoice may only change its title.
    const Caso casos[] = {{"no titles taken", 2, 0, true, false, false, false},
                          {"contract with its title", 0, 1, true, false, true, false},
                          {"contract without a title", 0, 1, false, false, false, false},
                          {"other categories leave them", 0, 0, true, true, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The title is moved off the invoice, not deleted, so a later case can bring it back. The
        // dataset is then closed and opened, since it does not notice changes made through host().
        host(c.comTitulos ? QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 920")
                          : QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL"));
        detalhe->Q_Titulo_Pagar->Close();
        detalhe->Q_Titulo_Pagar->Open();
        // All buttons start enabled. A disabled one afterwards is the work of the rules, and the
        // last case can show that they leave the buttons alone.
        detalhe->habilitaBotoesTitulo(true);
        detalhe->vObrigatorioTituloPagar = c.obrigatorio;
        detalhe->contrato_despesa = c.contrato;
        detalhe->controlaBotoesTitulosPagar();
        EXPECT_EQ(detalhe->b_add_vencimento->isEnabled(), c.adiciona);
        EXPECT_EQ(detalhe->b_modifica_vencimento->isEnabled(), c.modifica);
        EXPECT_EQ(detalhe->b_exclui_vencimento->isEnabled(), c.exclui);
        // The menu entry has to follow its button, or a change barred on the button could still be
        // started from the menu.
        EXPECT_EQ(detalhe->Modifica3->Enabled(), c.modifica);
    }
}

TEST_F(Titulos, ALinkedAdvanceLowersTheNextProposalByWhatItSettles)
{
    // Advance 801 of 30.00, settled; the picker shows it, the user links it: 100.01 − 30.00.
    titulo(801, "A", 30, "20/11/2026", QVariant());
    abre();
    // The order of the two functions is the order of the screens: the picker opens first because
    // an advance with an open value exists, then the editor with what remains. Tests without such
    // an advance see the editor at once.
    modal->expect([&](TForm *f) {
        auto *p = qobject_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento *>(f);
        EXPECT_TRUE(p);
        if (p) {
            p->DBGrid1->selectionModel()->select(p->DBGrid1->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            p->SpeedButton1->Click();
        }
        // Cancel does not undo the link: the click on SpeedButton1 has written it already, and the
        // 30.00 still count in the proposal.
        return mrCancel;
    });
    double proposto = 0;
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        proposto = e->MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat();
        deixaComEsc(dialogs, e->MainTable);
        return mrCancel;
    });
    detalhe->b_add_vencimentoClick(detalhe->b_add_vencimento);
    // Both queued functions have been used, so the picker and the editor did open. Without this
    // check a missing editor would show only as a proposal of 0.
    EXPECT_EQ(modal->pending(), 0);
    // A tolerance, because 100.01 − 30 is not exact in binary floating point.
    EXPECT_NEAR(proposto, 70.01, 1e-9);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT VALOR_PAGO FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 801")).toDouble(), 30.0);
}

// The picker: its rows by the invoice's supplier family and open value, selected in its grid.
class Adiantamentos : public Titulos {
public:
    // Builds the picker without its modal loop, so a test can click, look at the list and click
    // again. The global pointer is set as well, for code that reaches the form through it.
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento *abrePicker()
    {
        picker.reset(CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(detalhe));
        F_Nota_Entrada_Detalhe_Titulo_Adiantamento = picker.get();
        picker->Abre(QStringLiteral("11.222.333/0001-81"), 1);
        return picker.get();
    }
    void seleciona(std::initializer_list<int> chaves)
    {
        TDBGrid *g = picker->DBGrid1;
        TQuery *q = picker->Q_Titulo_Adiantamento;
        // The rows first: walking the list moves the grid's current row.
        QList<int> linhas;
        // The counter runs along with the dataset, so a row's position in the query is its row in
        // the grid. This holds as long as the grid shows the query unsorted and unfiltered.
        int linha = 0;
        for (q->First(); !q->Eof(); q->Next(), ++linha)
            for (int c : chaves)
                if (q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsInteger() == c)
                    linhas << linha;
        // Cleared after the walk, so rows selected by the moving cursor do not count. With no keys
        // given the selection stays empty, which is the case of a user who picked nothing.
        g->selectionModel()->clearSelection();
        for (int l : linhas)
            g->selectionModel()->select(g->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void TearDown() override
    {
        // The pointer is emptied before the form is deleted, so nothing reaches a dead form
        // through it. The picker was created on detalhe and therefore goes before the base class
        // takes down the rest.
        F_Nota_Entrada_Detalhe_Titulo_Adiantamento = nullptr;
        picker.reset();
        Titulos::TearDown();
    }
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento> picker;
};

TEST_F(Adiantamentos, SettledSelectionsAreLinkedInTheListsOrderUntilOneIsNotWithWhatTheInvoiceLacks)
{
    // 801 is settled and unused, 802 has no settlement date. All are created without an invoice,
    // so none counts as linked when the picker opens.
    titulo(801, "A", 30, "20/11/2026", QVariant());
    titulo(802, "A", 20, nullptr, QVariant());
    // 803 is partly consumed by another invoice: 50 of 80 used, 30 open, still listed.
    titulo(803, "A", 80, "21/11/2026", QVariant());
    host(QStringLiteral("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR_PAGO) "
                        "VALUES (999, 803, 10, 50)"));
    abre();
    abrePicker();
    EXPECT_EQ(picker->Q_Titulo_Adiantamento->RecordCount(), 3);
    ASSERT_TRUE(picker->Q_Titulo_Adiantamento->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 803));
    // The open value is the title less what all invoices took from it: 80 − 50 = 30. That is also
    // the most this invoice can take from 803 later.
    EXPECT_DOUBLE_EQ(picker->Q_Titulo_Adiantamento->FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat(), 30);

    seleciona({});
    picker->SpeedButton1Click(picker->SpeedButton1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"));

    // The settled 801 comes first in the list: it is linked with its 30 of the invoice's 100.01,
    // then the unsettled 802 stops the run and is named.
    seleciona({801, 802});
    picker->SpeedButton1Click(picker->SpeedButton1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (T802) para poder inclui-lo nos "
                                                  "Vencimentos desta Nota!"));
    // The stop does not undo the run: 801, linked before 802 was reached, stays linked.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 920 AND SEQUENCIAL_TITULO_PAGAR = 801")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 920")), 1);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SUM(VALOR_PAGO) FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 920")).toDouble(), 30.0);
    // The list is read again at the stop: 801 has nothing left open, so it cannot be linked twice.
    EXPECT_EQ(picker->Q_Titulo_Adiantamento->RecordCount(), 2);
    EXPECT_FALSE(picker->Q_Titulo_Adiantamento->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 801));
    EXPECT_EQ(detalhe->Q_Titulo_Pagar->RecordCount(), 1);

    // 803 its open 30 of the 70.01 the invoice still lacks: 40.01 left for a proposal.
    seleciona({803});
    picker->SpeedButton1Click(picker->SpeedButton1);
    // 30 of 801 plus 30 of 803. The invoice lacked 70.01, so the open value of 803 was the limit,
    // and its full 80 were not used.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SUM(VALOR_PAGO) FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 920")).toDouble(), 60.0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 920")), 2);
    EXPECT_EQ(detalhe->Q_Titulo_Pagar->RecordCount(), 2);
    // Both are used up now: the picker lists only the unsettled one.
    EXPECT_EQ(picker->Q_Titulo_Adiantamento->RecordCount(), 1);
}

// "Contrato Despesas": contracts of supplier 10 with open titles. Contract 1's only open title
// 501 is settled by invoice 930; contract 2's title 502 by this invoice itself; contract 3's
// title 503 (due 20/11/2026, before the entry date) by none; contract 4's title is paid.
class Contrato : public Titulos {
public:
    void SetUp() override
    {
        // The base rows come first, because invoice 920 is updated below and titulo() needs its
        // species and currency.
        Titulos::SetUp();
        for (int c : {1, 2, 3, 4})
            host(QStringLiteral("INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO) VALUES (:C, 10, :D)"),
                 {{"C", c}, {"D", QStringLiteral("Contrato %1").arg(c)}});
        for (int t : {501, 502, 503, 504}) {
            // Only 504 gets a settlement date. None is linked through the title's own invoice key;
            // for contracts the link is on the invoice header, in SEQUENCIAL_TITULO_PAGAR.
            titulo(t, "T", 250, t == 504 ? "20/11/2026" : nullptr, QVariant());
            // The contract follows from the key: 501 − 500 = 1, up to 4 for 504. The due date is
            // set to 20/11/2026 because titulo() writes 15/12, which lies after the entry date and
            // would not be refused.
            host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET ID_CONTRATO = :C, DATA_VENCIMENTO = TO_DATE('20/11/2026', 'DD/MM/YYYY') "
                                "WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                 {{"C", t - 500}, {"T", t}});
        }
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, "
                            "SEQUENCIAL_TITULO_PAGAR) VALUES (930, 1, 10, 800, 'A', 501)"));
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TITULO_PAGAR = 502, ID_CONTRATO = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
        // Created before a test clicks, since oferecidos() reads the rows offered from the global
        // search form.
        m_pesquisa.cria();
    }
    void TearDown() override
    {
        // abre() leaves the invoice in edit state with whatever the test typed. This is dropped
        // before the forms go; ws is tested first in case the setup did not get that far.
        if (ws && ws->Q_Nota_Entrada->State() != TDataSetState::dsBrowse)
            ws->Q_Nota_Entrada->Cancel();
        m_pesquisa.libera();
        Titulos::TearDown();
    }
    // The search's first column as offered, and the row of `escolha` chosen.
    QStringList oferecidos(const std::function<void()> &clica, const QVariant &escolha)
    {
        QStringList r;
        // Queued first and run inside clica(), so r is filled by the time clica() returns. It
        // holds every row offered, also when none is chosen.
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next())
                r << q->Fields(0)->AsString();
            // Locate puts the search on the wanted row, and mrOk then takes the current one. A
            // null choice, or one that is not offered, cancels instead.
            return !escolha.isNull() && q->Locate(q->Fields(0)->FieldName(), escolha) ? mrOk : mrCancel;
        });
        clica();
        return r;
    }
    PesquisaDoTeste m_pesquisa;
};

TEST_F(Contrato, TheSearchesNeedTheSupplierAndTheContractFirst)
{
    abre();
    // The invoice starts with contract 2 and title T502. After the refused search both fields are
    // null, so the handler clears them and does not just stop.
    f("CODIGO_FORNECEDOR")->Clear();
    detalhe->btnContratoClick(detalhe->btnContrato);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário informar o fornecedor!"));
    EXPECT_TRUE(f("ID_CONTRATO")->IsNull());
    EXPECT_TRUE(f("NUMERO_TITULO")->IsNull());
    EXPECT_TRUE(modal->shown.isEmpty());
    // Builds on the click before: the contract is empty by now, which is what this second search
    // refuses.
    detalhe->btnParcelaClick(detalhe->btnParcela);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
    EXPECT_TRUE(modal->shown.isEmpty());
}

TEST_F(Contrato, OnlyContractsWithTitlesNoOtherInvoiceSettlesAreOffered)
{
    abre();
    EXPECT_EQ(f("DESCRICAO_CONTRATO")->AsString(), QStringLiteral("Contrato 2"));
    EXPECT_EQ(f("NUMERO_TITULO")->AsString(), QStringLiteral("T502"));
    // Contract 2 is offered although its title is taken, because the invoice that takes it is this
    // one. Contract 1 is held by invoice 930, and contract 4 has nothing open.
    EXPECT_EQ(oferecidos([&] { detalhe->btnContratoClick(detalhe->btnContrato); }, 3), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(f("ID_CONTRATO")->AsInteger(), 3);
    EXPECT_EQ(f("DESCRICAO_CONTRATO")->AsString(), QStringLiteral("Contrato 3"));
    // Typed, contract 1 is not taken either.
    f("ID_CONTRATO")->SetAsInteger(1);
    // Typing goes past the search, so leaving the field has to apply the same rule. Contract 1
    // exists, yet its description is cleared.
    detalhe->edtContratoExit(detalhe->edtContrato);
    EXPECT_TRUE(f("DESCRICAO_CONTRATO")->IsNull());
}

TEST_F(Contrato, AClosedInvoiceKeepsItsContractFields)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
    abre();
    // The value is changed in the dataset itself, past any locked control. On a closed invoice the
    // exit handler then looks nothing up, and the description of contract 2 stays.
    f("ID_CONTRATO")->SetAsInteger(3);
    detalhe->edtContratoExit(detalhe->edtContrato);
    EXPECT_EQ(f("DESCRICAO_CONTRATO")->AsString(), QStringLiteral("Contrato 2"));
    f("NUMERO_TITULO")->Clear();
    detalhe->edtParcelaExit(detalhe->edtParcela);
    EXPECT_EQ(f("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 502);
}

// A note the XML import saved under an expense contract (contract 3 on its header, instalment
// "T503" chosen in the import) shows that instalment with its value and due date.
TEST_F(Contrato, AnImportedNoteUnderAContractShowsTheInstalmentTheImportChose)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTRATO_DESPESA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = "
                        "(SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 920)"));
    // Without a title on the header, the instalment can come only from the number the import left
    // in ws.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_CONTRATO = 3, SEQUENCIAL_TITULO_PAGAR = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
    ws->v_numero_titulo = QStringLiteral("T503");
    // A global, set before the show event that reads it and reset straight after, so that later
    // tests open ordinary invoices.
    NotaImportadaXML = true;
    abre();
    NotaImportadaXML = false;
    EXPECT_EQ(detalhe->contrato_despesa, 1);
    EXPECT_EQ(f("NUMERO_TITULO")->AsString(), QStringLiteral("T503"));
    EXPECT_DOUBLE_EQ(f("VALOR_TITULO")->AsFloat(), 250);
    EXPECT_EQ(f("VENCIMENTO_PARCELA")->AsDateTime().date(), QDate(2026, 11, 20));
}

// The same note as its import left it, its warnings written off (listed as closed), saved from
// the detail with the instalment the show filled in: the save validates the note first, which the
// close action leaves alone once warnings are written off. Note 920 has no items against its
// products of 100,01, a mandatory divergence: the note is divergent, and the finding is written.
TEST_F(Contrato, SavingTheImportedNoteValidatesItFirst)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTRATO_DESPESA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = "
                        "(SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 920)"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_CONTRATO = 3, SEQUENCIAL_TITULO_PAGAR = NULL, IMPORTADA = 1, SITUACAO = 'V', "
                        "DATA_BAIXA_DIVERGENCIA = TO_DATE('02/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
    // Guards the premise: the note has to lack items for the divergence to arise. If the fixture
    // ever adds some, the test stops here and not at an unclear result.
    ASSERT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 920")).toInt(), 0);
    ws->v_numero_titulo = QStringLiteral("T503");
    detalhe->SequenceNotaEntradaImportacao = 920;  // as the import's save leaves it
    NotaImportadaXML = true;
    abre();
    ASSERT_EQ(f("NUMERO_TITULO")->AsString(), QStringLiteral("T503"));
    // Queued before the save, which ends in this question.
    dialogs->expect(IDYES);  // leaving a divergent note asks
    const QString r = NotaEntradaFixture::tenta([this] { detalhe->B_GravaClick(detalhe->B_Grava); });
    // Stays set during the save, unlike in the test before, and is reset ahead of the checks.
    // tenta() returns errors as text, so this line is reached when the save raises as well.
    NotaImportadaXML = false;
    EXPECT_EQ(r.toStdString(), "") << dialogs->lastText().toStdString();
    // The note went in as 'V' with its warnings written off. Only a fresh validation can turn it
    // into 'D'.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 920")).toString().toStdString(), "D");
    EXPECT_GE(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 920 AND TIPO = 'O'")).toInt(), 1);
}

TEST_F(Contrato, AnInstalmentDueBeforeTheEntryIsPickedButRefusedWhenLeavingItsDueDate)
{
    abre();
    // Set on the detail directly, since category 1 in this test is not marked as one of expense
    // contracts.
    detalhe->contrato_despesa = 1;
    f("ID_CONTRATO")->SetAsInteger(3);
    // The instalment search offers the titles of the chosen contract only, here 503 by its key.
    // Picking it fills number, value and due date, and the early date is no obstacle yet.
    EXPECT_EQ(oferecidos([&] { detalhe->btnParcelaClick(detalhe->btnParcela); }, 503), QStringList{QStringLiteral("503")});
    EXPECT_EQ(f("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 503);
    EXPECT_EQ(f("NUMERO_TITULO")->AsString(), QStringLiteral("T503"));
    EXPECT_DOUBLE_EQ(f("VALOR_TITULO")->AsFloat(), 250);
    EXPECT_EQ(f("VENCIMENTO_PARCELA")->AsDateTime().date(), QDate(2026, 11, 20));
    dialogs->shown.clear();
    // "Abort" is what tenta() returns for a silent abort: the box has already told the user, and
    // the abort keeps him in the field.
    EXPECT_EQ(tenta([&] { detalhe->edtDataVencimentoExit(detalhe->edtDataVencimento); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do contrato!"));
    // 01/12/2026 is the entry date itself. An equal date passes; only an entry later than the due
    // date is refused.
    f("VENCIMENTO_PARCELA")->SetAsDateTime(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    dialogs->shown.clear();
    EXPECT_EQ(tenta([&] { detalhe->edtDataVencimentoExit(detalhe->edtDataVencimento); }), QString());
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
