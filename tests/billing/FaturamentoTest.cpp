// The billing run on fixtures of its own: the invoice generation on the server, the run's stops,
// its paths, a full billing of a group of load lists, a failure at each later step leaving the
// database as it was, the truck weighing check with its release by e-mail and the customer check.
#include "BillingFixture.h"
#include "PgServer.h"
#include "SmtpSink.h"
#include "WebhookSimulator.h"
#include "billing/U_Faturamento_Antecipado.h"
#include "billing/U_Faturamento_Exportacao.h"
#include "billing/U_Faturamento_Pesagem.h"
#include "billing/U_Nota_Faturada_Dialogos.h"
#include "billing/U_nota_faturada.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "framework/U_Login_Confirmacao.h"
#include "db/DatabaseError.h"
#include "module/U_Erro.h"
#include "oracle/Registry.h"
#include "sys/Settings.h"

#include <functional>
#include <ostream>

// Rows compared as text, so a failure shows them.
#define EXPECT_LINHAS(a, ...) EXPECT_EQ(QStringList(a).join(QStringLiteral(" ; ")).toStdString(), QStringList(__VA_ARGS__).join(QStringLiteral(" ; ")).toStdString())

namespace {

// Rows of a query, printed by the test's failures.
struct Linhas : QStringList {
    using QStringList::QStringList;
    // GoogleTest uses this operator to print the value in a failed comparison, so the rows appear
    // as readable text in brackets.
    friend std::ostream &operator<<(std::ostream &os, const Linhas &l) { return os << "[" << l.join(QStringLiteral(" ; ")).toStdString() << "]"; }
};

// The usual path of a test is to build load lists with romaneioApto(), open the workspace with
// abreAptos(), tick a list with marca() and click the billing button, then compare the rows read
// by linhas(). Some tests skip the form and call the server's routines directly through host().
class Faturamento : public BillingFixture {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because most of what follows updates rows that it is
        // expected to have created.
        BillingFixture::SetUp();
        // These rows fix the numbers the tests expect. The company is in TO, so a sale to client
        // 10 gets CFOP 5101 and one to client 11 in another state 6101. Condition 1 has three
        // instalments, and note 500 makes 501 the first free number. The weighing and the customer
        // check are switched off here, so the tests about them have to switch them on.
        for (const char *sql : {
                 "UPDATE NOVRA_FIS.EMPRESA SET UF = 'TO'",
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SERIE = '2', ESPECIE = 'NFE', CONSULTA_SIT_CLIENTE_SEFAZ = 0",
                 "UPDATE NOVRA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) "
                 "VALUES (2, 102, 'Costela em caixa', 'CX', 20)",
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1",
                 "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
                 "VALUES (1, '14/28/42', '14, 28 e 42 dias')",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 1, 14)",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (2, 1, 2, 28)",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (3, 1, 3, 42)",
                 // A note of series 2 issued before: the next one is 501.
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SITUACAO) "
                 "VALUES (1, 500, '2', 'NFE', 1, 'I')",
             })
            host(QString::fromUtf8(sql));
    }

    // Load list `seq` ready to bill: order `seq`*10+1 of client 10 (20.5 kg of product 1 at 10.00 and
    // 3 boxes of product 2 at 30.00, on the 14/28/42 condition, slips) and order `seq`*10+2 of client
    // 11 in another state (5 kg at 8.00, trade bill, no condition).
    void romaneioApto(int seq, const QString &colunas = QString(), const QString &valores = QString())
    {
        // The extra columns and values are handed on to the load list's INSERT, so a test can add
        // a carrier, a master list or a weighing without a second statement.
        romaneio(seq, 1, QStringLiteral("ABC1D23"), QStringLiteral("TO"), QStringLiteral("LAC-1"), colunas, valores);
        // The keys are derived so that tests can write them out. List 601 has orders 6011 and
        // 6012, and their items are 60111, 60112 and 60121. Changing the factor 10 would break the
        // literal keys used throughout the tests.
        const int a = seq * 10 + 1, b = seq * 10 + 2;
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                            "SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, EXPEDIDO, ORDEM_CARREGAMENTO) "
                            "VALUES (%1, %1, %2, 1, 10, 'L', 1, 1, 1, 1, 1)")
                 .arg(a)
                 .arg(seq));
        // The item is sold by weight ("P"), so its 20.5 kg are billed and not its count of 2: 20.5
        // x 10 = 205. The gross weight of 21.3 differs from the net on purpose, so that swapped
        // columns would show.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                            "QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) "
                            "VALUES (%1, %2, 1, 2, 2, 2, 20.5, 21.3, 'P', 10, 1)")
                 .arg(a * 10 + 1)
                 .arg(a));
        // The item is sold by the unit ("U"): 3 boxes x 30 = 90, which brings the order to 295. It
        // has no weight of its own, so its 60 kg come from the product's 20 kg a box.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                            "QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES (%1, %2, 2, 3, 3, 3, 'U', 30, 1)")
                 .arg(a * 10 + 2)
                 .arg(a));
        // The second order differs from the first in client, situation ("A" and not "L"),
        // collection species and in having no payment condition, so one billing run passes through
        // both variants.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                            "SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, EXPEDIDO, ORDEM_CARREGAMENTO) "
                            "VALUES (%1, %1, %2, 1, 11, 'A', 1, 2, 1, 2)")
                 .arg(b)
                 .arg(seq));
        // No weight is stored for this item, and its quantity of 5 is what gets billed: 5 x 8 =
        // 40. The shipped quantity is left out too, which is why its note shows 0 volumes.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                            "QUANTIDADE_FATURAR, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES (%1, %2, 1, 5, 5, 'P', 8, 1)")
                 .arg(b * 10 + 1)
                 .arg(b));
    }

    // The filter for billed lists is ticked as well, so that a list can still be found after its
    // billing has moved it out of the ready ones.
    TF_Faturamento *abreAptos()
    {
        TF_Faturamento *f = abreWorkspace();
        f->cbAptosFaturar->SetChecked(true);
        f->cbFaturados->SetChecked(true);
        return f;
    }

    // Ticks the list in the column the billing button reads. The tick has to be posted, and the
    // list must be visible under the current filters or the Locate fails and prints the number.
    void marca(TF_Faturamento *f, int romaneio)
    {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio)) << romaneio;
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC")->SetAsInteger(1);
        f->Q_Romaneio->Post();
    }

    // Closes and reopens the dataset so that the state comes from the database and not from rows
    // loaded earlier. "(fora)" means the filters hide the list. Some tests ignore the result and
    // call this just to reload before ticking again.
    QString estado(TF_Faturamento *f, int romaneio)
    {
        f->Q_Romaneio->Close();
        f->Q_Romaneio->Open();
        if (!f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio))
            return QStringLiteral("(fora)");
        return f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString();
    }

    // Turns each row into one text with "|" between columns and "-" for NULL, so a row of 4 and
    // NULL reads "4|-". Expected rows must be written in that form.
    Linhas linhas(const QString &sql)
    {
        Linhas out;
        for (const auto &row : host(sql).result.rows) {
            QStringList c;
            for (const QVariant &v : row)
                c << (v.isNull() ? QStringLiteral("-") : v.toString());
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }

    // Every table of the database, row by row (sequences and the integration log live apart).
    QStringList dump()
    {
        // Each table's name is followed by its rows, indented by two blanks and sorted by the
        // first column, which keeps two dumps comparable line by line.
        QStringList out;
        for (const QString &t : database.tableNames()) {
            out << t;
            for (const QString &l : linhas(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t)))
                out << QStringLiteral("  ") + l;
        }
        return out;
    }

    // Confirms the billing and takes the success box.
    void confirmaFaturamento()
    {
        // Call this before the click: the reply is queued and used when the question comes up
        // during the run.
        dialogs->expect(IDYES);  // "Confirma a geração do Faturamento ?"
    }

    // Joins the texts of the dialogs shown so far. The checks print it on failure, because an
    // unexpected stop usually explains itself in its message.
    QString textos()
    {
        QStringList t;
        for (const auto &d : dialogs->shown)
            t << d.text;
        return t.join(QStringLiteral(" || "));
    }
};

// A routine of the server replaced for the scope of a test.
class RotinaSubstituida {
public:
    // The routine must already be registered. Its body and kind are copied before the new body is
    // registered under the same name, because they are needed to put it back.
    RotinaSubstituida(const QString &nome, oracle::Routine corpo) : m_nome(nome)
    {
        const oracle::RoutineDef *d = oracle::findRoutine(nome);
        EXPECT_TRUE(d) << nome.toStdString();
        m_original = d->body;
        m_kind = d->kind;
        oracle::registerProcedure(nome, std::move(corpo));
    }
    // Restoring in the destructor covers a test that leaves its scope early as well. The saved
    // kind decides the registration, so a function does not come back as a procedure.
    ~RotinaSubstituida()
    {
        if (m_kind == oracle::RoutineKind::Procedure)
            oracle::registerProcedure(m_nome, m_original);
        else
            oracle::registerFunction(m_nome, m_original);
    }
    oracle::Routine original() const { return m_original; }

private:
    QString m_nome;
    oracle::Routine m_original;
    oracle::RoutineKind m_kind = oracle::RoutineKind::Procedure;
};

// Calls the billing routine on the server without the form and checks the tables it fills: notes,
// items, titles, their links to the orders, the NF-e rows and the situations of the orders and the
// list.
TEST_F(Faturamento, ServerGeneratesOneNotePerOrderWithItemsTotalsTitlesAndNumbers)
{
    romaneioApto(601);
    // With a pending order on the list, the first run must bill the other two and still not close
    // the load list.
    pedido(6013, 601, "E");  // pending: waits
    host("UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 4, CODIGO_EMPENHO = 500 WHERE ID_ESPECIE_COBRANCA = 1");
    // The date passed becomes the issue date and the base of the due dates: 10/03 plus 14, 28 and
    // 42 days gives 24/03, 07/04 and 21/04. The 295.00 is split as 98.33, 98.33 and 295 - 196.66 =
    // 98.34, so the three add up exactly.
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(601, TO_DATE('10/03/2025', 'DD/MM/YYYY')); END;");

    // For note 501 the net weight is 20.5 + 3 x 20 = 80.5, the gross weight 21.3 + 60 = 81.3, and
    // the 5 volumes are the shipped counts 2 + 3. Note 502 has no shipped count, hence its 0
    // volumes.
    EXPECT_LINHAS(linhas("SELECT NOTA_SAIDA, SERIE, ESPECIE, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO, CFOP, TOTAL_PRODUTOS, VALOR_TOTAL, "
                     "PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES, PLACA_VEICULO, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM NOVRA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_ROMANEIO = 601 ORDER BY NOTA_SAIDA"),
              QStringList({"501|2|NFE|6011|10|G|5101|295|295|80.5|81.3|5|ABC1D23|10/03/2025",
                           "502|2|NFE|6012|11|G|6101|40|40|5|5|0|ABC1D23|10/03/2025"}));
    // Items: the weight for goods sold by weight, the count for the boxes.
    EXPECT_LINHAS(linhas("SELECT N.NOTA_SAIDA, I.NUMERO_ITEM, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, I.PESO, I.CFOP "
                     "FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                     "ORDER BY N.NOTA_SAIDA, I.NUMERO_ITEM"),
              QStringList({"501|1|1|20.5|10|205|20.5|5101", "501|2|2|3|30|90|60|5101", "502|1|1|5|8|40|5|6101"}));
    // Titles by the condition's instalments, the last taking the cents; one title due at once without one.
    EXPECT_LINHAS(linhas("SELECT T.NUMERO_TITULO, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), T.VALOR, T.ID_ESPECIE_COBRANCA, T.CODIGO_CLIENTE, R.SEQUENCIAL_PEDIDO "
                     "FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                     "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER ORDER BY T.NUMERO_TITULO"),
              QStringList({"501-1|24/03/2025|98.33|1|10|6011", "501-2|07/04/2025|98.33|1|10|6011", "501-3|21/04/2025|98.34|1|10|6011",
                           "502-1|10/03/2025|40|2|11|6012"}));
    // Billed titles are of origin "F", not manual, with the title species and commitment of their collection species.
    EXPECT_LINHAS(linhas("SELECT NUMERO_TITULO, ORIGEM, MANUAL, NVL(SEQUENCIAL_ESPECIE_TITULO, 0), NVL(CODIGO_EMPENHO, 0) FROM NOVRA_FIN.TITULO_RECEBER "
                         "ORDER BY NUMERO_TITULO"),
                  QStringList({"501-1|F|0|4|500", "501-2|F|0|4|500", "501-3|F|0|4|500", "502-1|F|0|0|0"}));
    // The NF-e rows the electronic-document workspace sends, in entry.
    EXPECT_LINHAS(linhas("SELECT NF.SITUACAO, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.VALOR_TOTAL, NF.ORIGEM, COUNT(I.ID_ITEM_NOTA) FROM NOVRA_MAT.NOTA_SAIDA N "
                     "JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                     "LEFT JOIN NOVRA_NFE.ITEM_NOTA I ON I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
                     "WHERE N.SEQUENCIAL_ROMANEIO = 601 GROUP BY NF.SITUACAO, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.VALOR_TOTAL, NF.ORIGEM "
                     "ORDER BY NF.NUMERO_DOCUMENTO"),
              QStringList({"D|501|2|295|F|2", "D|502|2|40|F|1"}));
    // The billed orders move from "L" and "A" to "F", while the pending one keeps "E" and can be
    // billed or cancelled later.
    EXPECT_LINHAS(linhas("SELECT SEQUENCIAL_PEDIDO, SITUACAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 601 ORDER BY 1"),
              QStringList({"6011|F", "6012|F", "6013|E"}));
    // The pending order keeps the load list open; billing it again generates nothing twice.
    EXPECT_EQ(hostScalar("SELECT NVL(SITUACAO, '-') FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 601").toString(), "-");
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(601); END;");
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 601").toInt(), 2);
    // Cancelling the last waiting order does not close the list by itself. It takes another run,
    // which has nothing to bill, to find no order pending and set the list to "F".
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 6013");
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(601); END;");
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 601").toString(), "F");

    // The next load list continues the series past the last number.
    romaneioApto(602);
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(602); END;");
    EXPECT_LINHAS(linhas("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 602 ORDER BY 1"), QStringList({"503", "504"}));
    // A load list that does not exist must raise an error and not pass as a run with nothing to
    // do.
    EXPECT_THROW(host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(699); END;"), EDatabaseError);
}

// The boxes of the billed order items follow their note items; a reserved number is taken and the
// company's form number goes past the highest one the run took.
// The titles of a condition whose instalment numbers run against their days, by the billing run
// and by "Gerar Títulos" of the note editor: the same split, in the instalments' order.
TEST_F(Faturamento, TitlesSplitByTheConditionAlikeOnTheRunAndOnTheEditor)
{
    // Instalment 1 falls due after 60 days and instalment 2 after 30, so sorting by days and
    // sorting by instalment number give different results. The shares of 30 and 70 percent make a
    // swap visible in the amounts too.
    for (const char *sql : {
             "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (4, '60/30', '60 e 30')",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL) "
             "VALUES (41, 4, 1, 60, 30)",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL) "
             "VALUES (42, 4, 2, 30, 70)",
         })
        host(QString::fromUtf8(sql));
    romaneio(880, 1, QStringLiteral("ABC1D23"), QStringLiteral("TO"), QStringLiteral("LAC-1"));
    // Two orders of 10 kg at 10.00 on the condition: the first with its species (titles by the
    // run), the second without (titles generated afterwards on its note).
    pedido(8801, 880, "L", 10, 1, 10, "SEQUENCIAL_CONDICAO_PAGAMENTO, EXPEDIDO", "4, 1");
    pedido(8802, 880, "L", 10, 1, 10, "SEQUENCIAL_CONDICAO_PAGAMENTO, EXPEDIDO", "4, 1");
    // Without a collection species the run creates no title for this order. Its note is therefore
    // free for the separate title routine below.
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = NULL WHERE SEQUENCIAL_PEDIDO = 8802");
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10, EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO IN (8801, 8802)");
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(880); END;");
    const QVariant segunda = hostScalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 8802");
    // This must be 0 before GERA_TITULO is called, otherwise the titles compared at the end could
    // be the run's own.
    ASSERT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :n", {{"n", segunda}}).toInt(), 0);
    // The 4 is the key of the condition inserted above, so this call splits the same 100.00 by the
    // same instalments as the run did for order 8801.
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:n, NULL, 1, 4); END;", {{"n", segunda}});
    // By hand: 100.00 in instalment 1 (30 % at 60 days) = 30.00 and instalment 2 (the rest, at 30
    // days) = 70.00; numbered in that order.
    auto titulos = [&](int pedido) {
        // Each title is reduced to instalment, value and days to the due date. Title "501-1" of
        // 30.00 due 60 days after issue becomes "1:30.00@60". Leaving out the note number lets
        // both orders be compared with the same text.
        QStringList l;
        const db::ExecResult r = host("SELECT T.NUMERO_TITULO, T.VALOR, T.DATA_VENCIMENTO - T.DATA_EMISSAO FROM NOVRA_FIN.TITULO_RECEBER T "
                                      "JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                      "JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                                      "WHERE N.SEQUENCIAL_PEDIDO = :p ORDER BY T.NUMERO_TITULO",
                                      {{"p", pedido}});
        for (const auto &row : r.result.rows)
            l << row[0].toString().section('-', 1) + QLatin1Char(':') + QString::number(row[1].toDouble(), 'f', 2) + QLatin1Char('@') +
                     QString::number(qRound(row[2].toDouble()));
        return l.join(QLatin1Char(' '));
    };
    EXPECT_EQ(titulos(8801), "1:30.00@60 2:70.00@30");
    EXPECT_EQ(titulos(8802), "1:30.00@60 2:70.00@30");
}

// Combines three effects of one run: boxes are linked to the note items made from their order
// items, a reserved number is honoured, and the company's number counter ends on the highest
// number used.
TEST_F(Faturamento, ServerLinksTheBoxesTakesReservedNumbersAndKeepsTheFormNumber)
{
    romaneioApto(605);
    // Boxes 1 and 2 share order item 60511, and their weights of 10 and 10.5 add up to its 20.5
    // kg. Box 3 belongs to the second order. The reserved number 700 lies far above the next free
    // one, so it cannot be reached by counting.
    for (const char *sql : {"INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (1, 60511, 10)",
                            "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (2, 60511, 10.5)",
                            "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (3, 60521, 5)",
                            // Linked before: left alone.
                            "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, ID_ITEM_SAIDA_PRODUTO) VALUES (4, 60512, 1, 77)",
                            // Of an order of another load list.
                            "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (5, 99999, 1)",
                            "UPDATE NOVRA_VEN.PEDIDO SET NUMERO_RESERVADO_NOTA = 700 WHERE SEQUENCIAL_PEDIDO = 6052"})
        host(QString::fromUtf8(sql));
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(605); END;");
    // The key of a new note item is not known in advance, so a link that finds its item is shown
    // as "k" and other values are shown as they are. Box 4 keeps its 77, for which no note item
    // exists, and box 5 stays at 0.
    EXPECT_LINHAS(linhas("SELECT L.ID_ITEM_PEDIDO_LOTE, NVL(L.DISTRIBUIDO, 0), CASE WHEN I.ID_ITEM_SAIDA_PRODUTO IS NOT NULL THEN 'k' ELSE TO_CHAR(NVL(L.ID_ITEM_SAIDA_PRODUTO, 0)) END, "
                         "I.SEQUENCIAL_ITEM_PEDIDO, N.NOTA_SAIDA "
                         "FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L "
                         "LEFT JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = L.ID_ITEM_SAIDA_PRODUTO "
                         "LEFT JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                         "ORDER BY 1"),
                  QStringList({"1|1|k|60511|501", "2|1|k|60511|501", "3|1|k|60521|700", "4|0|77|-|-", "5|0|0|-|-"}));
    EXPECT_LINHAS(linhas("SELECT SEQUENCIAL_PEDIDO, NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 605 ORDER BY 1"),
                  QStringList({"6051|501", "6052|700"}));
    // The run used 501 and 700, and the counter must hold the higher of the two although they are
    // far apart.
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 700);
    // Keys of one run: each table's in one run of consecutive values.
    EXPECT_EQ(hostScalar("SELECT MAX(ID_ITEM_SAIDA_PRODUTO) - MIN(ID_ITEM_SAIDA_PRODUTO) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO").toInt(), 2);
    // The run creates four titles, three instalments and a single one, so consecutive keys span a
    // difference of 3. A gap or a key drawn elsewhere in between would make it larger.
    EXPECT_EQ(hostScalar("SELECT MAX(SEQUENCIAL_TITULO_RECEBER) - MIN(SEQUENCIAL_TITULO_RECEBER) FROM NOVRA_FIN.TITULO_RECEBER").toInt(), 3);
    romaneioApto(606);
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(606); END;");
    // The next list goes on after the reserved number and does not return to the unused numbers
    // between 501 and 700.
    EXPECT_LINHAS(linhas("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 606 ORDER BY 1"), QStringList({"701", "702"}));
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 702);
    // Two lists of three items each give six different keys, so the second run has not used a key
    // of the first again.
    EXPECT_EQ(hostScalar("SELECT COUNT(DISTINCT ID_ITEM_SAIDA_PRODUTO) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO").toInt(), 6);
}

// The rows are written many to a statement: a number reserved on a later order but taken by an
// earlier note of the same run is not given twice, and a run longer than one batch (the client of
// order 6349 has no row: its note gets no NF-e) writes every row with its own values.
TEST_F(Faturamento, ServerWritesInBatchesWithoutLosingOrDoublingRows)
{
    romaneioApto(633);
    // The next free number is 501, which the first order takes before the second one's reservation
    // for 501 is reached. The second order must then go on to 502 and not repeat the number.
    host("UPDATE NOVRA_VEN.PEDIDO SET NUMERO_RESERVADO_NOTA = 501 WHERE SEQUENCIAL_PEDIDO = 6332");
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(633); END;");
    EXPECT_LINHAS(linhas("SELECT SEQUENCIAL_PEDIDO, NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 633 ORDER BY 1"),
                  QStringList({"6331|501", "6332|502"}));

    romaneio(634, 1, "ABC1D23", "TO", "LAC-1");
    // Order 63400 + i has i + 1 units, so its quantity, its value and its place in the numbering
    // can all be worked out from its key. A row written with a neighbour's values would therefore
    // be noticed. The order at i = 49, number 63449, names client 999, who has no row.
    for (int i = 0; i < 70; ++i)
        pedido(63400 + i, 634, "L", 1 + i, 1, i == 49 ? 999 : 10, QStringLiteral("EXPEDIDO"), QStringLiteral("1"));
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10 WHERE SEQUENCIAL_PEDIDO BETWEEN 63400 AND 63469");
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(634); END;");
    // The order without a client row still gets its note, so all 70 are expected here. Numbering
    // starts at 503 because the list before took 501 and 502. The joined count further down is 69,
    // since that one note has no NF-e row to join.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 634").toInt(), 70);
    // At 10.00 a unit the values are 10, 20 and so on up to 700, which add up to 10 x 70 x 71 / 2
    // = 24850.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT SUM(VALOR_TOTAL) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 634").toDouble(), 10.0 * 70 * 71 / 2);
    // Each note has its order's number, item, NF-e row and title with that order's own values.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA N "
                         " JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                         " JOIN NOVRA_NFE.ITEM_NOTA X ON X.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO AND X.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                         " JOIN NOVRA_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND F.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA "
                         "  AND F.NUMERO_DOCUMENTO = N.NOTA_SAIDA AND F.VALOR_TOTAL = N.VALOR_TOTAL "
                         " JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                         "  AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
                         " JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
                         "  AND T.VALOR = N.VALOR_TOTAL AND T.NUMERO_TITULO = TO_CHAR(N.NOTA_SAIDA) || '-1' "
                         " WHERE N.SEQUENCIAL_ROMANEIO = 634 AND N.NOTA_SAIDA = N.SEQUENCIAL_PEDIDO - 63400 + 503 "
                         "  AND I.SEQUENCIAL_ITEM_PEDIDO = N.SEQUENCIAL_PEDIDO * 10 AND I.QUANTIDADE = N.SEQUENCIAL_PEDIDO - 63399 "
                         "  AND X.QUANTIDADE = I.QUANTIDADE AND N.VALOR_TOTAL = 10 * I.QUANTIDADE")
                  .toInt(),
              69);
    // Confirms that the one note missing from the joined count is the one whose client is unknown,
    // and not some other row lost on the way.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL F JOIN NOVRA_MAT.NOTA_SAIDA N ON N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL "
                         "WHERE N.SEQUENCIAL_PEDIDO = 63449")
                  .toInt(),
              0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 634 AND SITUACAO = 'F'").toInt(), 70);
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 634").toString(), "F");
}

// Checks smaller server routines that the billing workspace depends on, some of them on the notes
// of one billed list and the others on rows of their own.
TEST_F(Faturamento, ServerTypeableLinesMdfeAdvanceBillingAndTextFunctions)
{
    romaneioApto(611);
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(611); END;");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = '34191.09008 ' || NUMERO_TITULO WHERE ID_ESPECIE_COBRANCA = 1");
    // The parameters are passed by name, so this also checks that the routine accepts the names
    // p_sequencial_romaneio and p_codigo_empresa.
    host("BEGIN novra_nfe.pkg_nota_fiscal.atualiza_linha_digitavel(p_sequencial_romaneio => 611, p_codigo_empresa => 1); END;");
    // The three slips receive the line that was stored in LINHA_DIGITAVEL_BOLETO. The title of the
    // other species had none, so it must remain NULL and is shown as "-".
    EXPECT_LINHAS(linhas("SELECT NUMERO_TITULO, NVL(LINHA_DIGITAVEL, '-') FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1"),
              QStringList({"501-1|34191.09008 501-1", "501-2|34191.09008 501-2", "501-3|34191.09008 501-3", "502-1|-"}));
    // The NF-e reads the first slip's line of its note.
    EXPECT_EQ(hostScalar("SELECT NOVRA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.ID_NOTA_FISCAL) FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.NOTA_SAIDA = 501")
                  .toString(),
              "34191.09008 501-1");

    // Vehicle 7 is set before the MDF-e is generated, because the record is expected to carry the
    // vehicle's code.
    host("UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_VEICULO = 7 WHERE SEQUENCIAL_ROMANEIO = 611");
    host("BEGIN NOVRA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(611, 1); END;");
    host("BEGIN NOVRA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(611, 1); END;");  // one record per load list
    // Calling the routine twice must leave one record. It counts the list's 2 notes and their
    // value, 295 + 40 = 335.
    EXPECT_LINHAS(linhas("SELECT NUMERO_MDFE, SITUACAO_MDFE, QUANTIDADE_NFE, VALOR_CARGA, VEICULO1_CODIGO FROM NOVRA_FIS.MDFE"), QStringList({"1|D|2|335|7"}));

    // Advance billing: an authorised note of the client, not used before.
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (50, 'A', 1)");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) "
         "VALUES (50, 50, 450, '2', 1, 10, 'I')");
    romaneio(612, 1, "ABC1D23", "TO", "LAC-2");
    pedido(6121, 612, "L");
    // In advance billing the goods were invoiced beforehand, so the run issues no note of its own
    // here: it ties existing note 50 to order 6121 and marks that order as invoiced.
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(SEQUENCIAL_ROMANEIO => 612, NOTA_ANTECIPADA => 50); END;");
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_PEDIDO_FATURADO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 50").toInt(), 6121);
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6121").toString(), "F");
    // By now note 50 is tied to an order and the list has nothing left to bill, so repeating the
    // call has to raise an error.
    EXPECT_THROW(host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(SEQUENCIAL_ROMANEIO => 612, NOTA_ANTECIPADA => 50); END;"), EDatabaseError);

    // POS counts from 1 and returns the first match: in 'AB-12-3' the dash is the third character.
    // Without a match it returns 0. SO_CARACTER takes out the digits and leaves the dash.
    EXPECT_EQ(hostScalar("SELECT NOVRA.POS('AB-12-3', '-') FROM DUAL").toInt(), 3);
    EXPECT_EQ(hostScalar("SELECT NOVRA.POS('AB123', '-') FROM DUAL").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT NOVRA.SO_CARACTER('COM-123') FROM DUAL").toString(), "COM-");
}

// Every stop of the button and of the billing proper, each on a fixture of its own, with its text.
TEST_F(Faturamento, EachStopShowsItsMessageAndBillsNothing)
{
    // A case is a set of statements that spoils an otherwise billable list, together with the
    // message that must appear first. Cases that do not name a list tick 621.
    struct Caso {
        const char *nome;
        std::vector<const char *> sql;
        const char *mensagem;
        int marcar = 621;  // 0: none ticked; -1: two ticked
    };
    // The messages are compared as a whole, including punctuation, spelling and line breaks, so a
    // change of wording on the screen has to be made here too. In the export case the item has
    // 20.5 to bill against 20 exported, and those are the two figures in its text.
    const std::vector<Caso> casos = {
        {"nenhum", {}, "Não foi selecionado um romaneio para gerar as notas fiscais.", 0},
        {"dois", {}, "É permitido selecionar apenas 1 romaneio para gerar as notas fiscais.", -1},
        {"horario", {"UPDATE NOVRA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1", "UPDATE NOVRA_VEN.ROMANEIO SET HORARIO_SAIDA = NULL"},
         "O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\"."},
        {"remessa",
         {"UPDATE NOVRA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1", "UPDATE NOVRA_VEN.ROMANEIO SET HORARIO_SAIDA = SYSDATE, EXPORTACAO = 1"},
         "O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio antes de faturar\"."},
        {"pendente", {"UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL"},
         "Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."},
        {"dia nao aberto", {"UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1"},
         "Operação não permitida! A Data de Faturamento escolhida não foi aberta!"},
        {"dia fechado",
         {"UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1", "INSERT INTO NOVRA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
                    "VALUES (1, 1, TRUNC(SYSDATE), 'F')"},
         "Operação não permitida! A Data de Faturamento escolhida está Fechada!"},
        {"exportacao",
         {"UPDATE NOVRA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B' WHERE SEQUENCIAL_ITEM_PEDIDO = 62111", "UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 6211", "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA) VALUES (1, 62111, 20)"},
         "ATENÇÃO! O produto: Dianteiro, possui a quantidade a faturar de ( 20.5 ) e a quantidade exportada de ( 20 ) !"},
        {"exportacao sem item",
         {"INSERT INTO NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA) VALUES (1, 62111, 20)"},
         "ATENÇÃO! Produto : Dianteiro, não encontrato para o Faturamento!"},
        {"frete sem valor",
         {"UPDATE NOVRA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1", "UPDATE NOVRA_VEN.ROMANEIO SET FRETE = 'E', VALOR_FRETE = 0, CODIGO_MODALIDADE_FRETE = 0"},
         "ATENÇÃO! Valor do Frete não informado no Romaneio."},
        {"frete aberto",
         {"UPDATE NOVRA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1", "UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0"},
         "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do Romaneio: 621"},
        {"distribuicao",
         {"UPDATE NOVRA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'A'", "UPDATE NOVRA_VEN.ROMANEIO SET DISTRIBUIR = 'C'"},
         "É necessário fazer a distribuição! "},
        {"pesagem obrigatoria",
         {"UPDATE NOVRA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 0", "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET OBRIGA_CONFERENCIA_PESAGEM = 1"},
         "Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a pesagem para continuar com o faturamento!"},
        {"pesagem sem bruto",
         {"UPDATE NOVRA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 0", "INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, DATA_CRIACAO, TARA, PESO_BRUTO) "
                    "VALUES (31, 1, TO_DATE('02/03/2025 07:00', 'DD/MM/YYYY HH24:MI'), 9000, 0)", "UPDATE NOVRA_VEN.ROMANEIO SET ID_PESAGEM = 31"},
         "ATENÇÃO! A Pesagem número 31 do dia 02/03/2025 não possui \"Peso Bruto\" informado!"},
        {"todos pendentes", {"UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'E'"},
         "Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é necessário que haja pelo menos um pedido Aprovado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Rows are removed from the items up to the load lists, so that no item is left without
        // its order. The lists are then built again under the same keys, which would collide with
        // the ones from the case before.
        host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO");
        host("DELETE FROM NOVRA_VEN.PEDIDO");
        host("DELETE FROM NOVRA_VEN.ROMANEIO");
        host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO");
        host("DELETE FROM NOVRA_FIS.CONTROLE_DATA_FATURAMENTO");
        host("DELETE FROM NOVRA_PEC.PESAGEM");
        // The parameters are set back for each case. A switch left on by an earlier case could
        // stop the run with its own message before the condition under test is reached.
        host("UPDATE NOVRA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 0, ATIVAR_CONTROLE_DT_FATURAMENTO = 0, FECHAMENTO_FRETE_FATURAMENTO = 0, "
             "DISTRIBUICAO_MARCHANT = NULL, DESABILITAR_PESAGEM_BALANCAO = 1");
        host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET OBRIGA_CONFERENCIA_PESAGEM = 0");
        romaneioApto(621);
        romaneioApto(622);
        // The case's statements run after the lists have been built, because most of them change
        // those rows, and before the workspace is opened.
        for (const char *sql : c.sql)
            host(QString::fromUtf8(sql));
        TF_Faturamento *f = abreAptos();
        // Some cases turn the list into a pending one, for example by removing its seal. Without
        // this filter marca() would not find it.
        f->cbPendentes->SetChecked(true);
        if (c.marcar > 0)
            marca(f, c.marcar);
        else if (c.marcar < 0) {
            marca(f, 621);
            marca(f, 622);
        }
        // Earlier dialogs are dropped so that front() below is the first message raised by the
        // click itself.
        dialogs->shown.clear();
        f->b_faturar->click();
        ASSERT_FALSE(dialogs->shown.empty());
        EXPECT_EQ(dialogs->shown.front().text, QString::fromUtf8(c.mensagem)) << textos().toStdString();
        // The base fixture's own note has no load list, so the filter leaves it out of the count.
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO IS NOT NULL").toInt(), 0);
        EXPECT_EQ(modal->pending(), 0);
        // The workspace is destroyed so that the next case opens a new one, which reads the rows
        // and parameters prepared for that case.
        delete F_Faturamento;
    }
}

// A load list still "Apto a Faturar" whose orders have nothing left to bill (one billed before,
// the other pending) says so, bills nothing and does not report the run as done.
TEST_F(Faturamento, NothingLeftToBillIsSaidAndNoRunIsReported)
{
    romaneioApto(661);
    // One order counts as invoiced and is given its note by hand, while the other is pending. The
    // list is still shown as "A", so the button accepts it and the run itself has to find out that
    // there is nothing to bill.
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 6611");
    nota(6611, 6611, 661, "I", "A", 1);
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 6612");
    TF_Faturamento *f = abreAptos();
    ASSERT_EQ(estado(f, 661), "A");
    marca(f, 661);
    // The tables are not empty beforehand, so the counts are taken first and compared afterwards.
    const int notas = hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA").toInt();
    const int titulos = hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER").toInt();
    confirmaFaturamento();
    f->b_faturar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Os pedidos do Romaneio 661 não possuem itens a faturar. Nenhuma nota fiscal foi gerada."))
        << textos().toStdString();
    EXPECT_FALSE(textos().contains(QStringLiteral("Processamento Concluído!")));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA").toInt(), notas);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER").toInt(), titulos);
    // The run was confirmed and may have begun a transaction. It must not leave one open when it
    // ends without notes.
    EXPECT_FALSE(database.host().InTransaction());
    EXPECT_EQ(estado(f, 661), "A");
}

// With billing-day control the note counts follow the billing run, a cancellation in the
// invoiced-notes form and a send from "eDoc", without an explicit refresh.
TEST_F(Faturamento, TheDashboardFollowsTheRunACancellationAndASend)
{
    // The control is switched on and today is opened with situation "A". Without that row the run
    // would stop, as the case of the day that was not opened shows.
    host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1");
    host("INSERT INTO NOVRA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
         "VALUES (1, 1, TRUNC(SYSDATE), 'A')");
    host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_PEDIDO) VALUES (1, 1, 'Faturista', 'FATURISTA', 1)");
    romaneioApto(671);
    ServerRefusals refusals;  // under the billing-date control too
    TF_Faturamento *f = abreAptos();
    // Reads the three counters straight from the screen, in the order invoiced, authorised, in
    // entry. It refreshes nothing, so a counter that does not follow the change shows up as a
    // wrong text.
    auto contagens = [f] {
        QStringList out;
        for (TDBText *t : {f->DBTXT_Faturadas, f->DBTXT_Autorizadas, f->DBTXT_Digitacao})
            out << t->text();
        return out.join(QLatin1Char('/')).toStdString();
    };
    ASSERT_EQ(contagens(), "0/0/0");
    // The run: two notes of invoiced orders, both NF-e in entry.
    marca(f, 671);
    confirmaFaturamento();
    f->b_faturar->click();
    ASSERT_EQ(dialogs->lastText(), QStringLiteral("Processamento Concluído!")) << textos().toStdString();
    refusals.expectNone("billing run");
    EXPECT_EQ(contagens(), "2/0/2");

    // One note cancelled in the invoiced-notes form: its order is no longer invoiced.
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 671));
    // The handler receives the invoiced-notes form when it opens. The replies for the
    // cancellation, a handler for the reason form and "Yes" for the question, are queued inside it
    // before the cancel click that needs them.
    modal->expect([this](TForm *form) {
        auto *n = qobject_cast<TF_Nota_Faturada *>(form);
        EXPECT_TRUE(n);
        if (!n)
            return mrCancel;
        // FormShow() is called by hand ahead of the search for client 11 among the form's notes.
        n->FormShow();
        EXPECT_TRUE(n->Q_Nota_Fiscal->Locate("CODIGO_CLIENTE", 11));
        modal->expect([](TForm *c) {
            auto *cancela = qobject_cast<TF_Nota_Fiscal_Cancela *>(c);
            EXPECT_TRUE(cancela);
            if (!cancela)
                return mrCancel;
            cancela->Edit1->SetText("Cliente desistiu");
            cancela->B_OK->Click();
            return mrOk;
        });
        dialogs->expect(IDYES);  // "Confirma o cancelamento da Nota de Saida!"
        n->b_CancelarClick(nullptr);
        return mrOk;
    });
    // The form opens for the current load list, which is why 671 was located just before.
    f->MostraNotasFaturadas();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Cancelamento Concluído!"));
    // The cancelled note leaves the invoiced count, 2 to 1. Its NF-e was not sent and still counts
    // as in entry, so the last figure stays at 2.
    EXPECT_EQ(contagens(), "1/0/2");

    // The other note sent and authorised while "eDoc" is open.
    marca(f, 671);
    // Instead of a real transmission, the handler marks the NF-e as authorised while the form is
    // open. The condition on SITUACAO skips the cancelled note, so the subquery returns the one
    // remaining row.
    modal->expect([this](TForm *) {
        host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = "
             "(SELECT N.ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = 671 AND N.SITUACAO <> 'C')");
        return mrOk;
    });
    f->b_eDoc->click();
    EXPECT_EQ(modal->pending(), 0);
    // One NF-e has moved from entry to authorised, so "1/0/2" becomes "1/1/1".
    EXPECT_EQ(contagens(), "1/1/1");
}

// The three paths: the billing proper, the order consultation ("P") and advance billing (container).
TEST_F(Faturamento, PathsByConfigurationAndContainer)
{
    // One list for each path. 631 is billed directly, 632 goes through the order consultation, and
    // 633 has a container marked for advance billing on its first order.
    romaneioApto(631);
    romaneioApto(632);
    romaneioApto(633);
    host("INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, FATURAMENTO_ANTECIPADO) VALUES (1, 6331, 'MSCU1234567', 1)");
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (70, 'D', 2)");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, DATA_SAIDA) "
         "VALUES (70, 70, 470, '2', 1, 10, 'I', TRUNC(SYSDATE) - 3)");

    TF_Faturamento *f = abreAptos();
    // Billing proper.
    marca(f, 631);
    confirmaFaturamento();
    f->b_faturar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Processamento Concluído!")) << textos().toStdString();
    EXPECT_EQ(estado(f, 631), "F");
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 631").toInt(), 2);

    // Order consultation: billing only from its "&Faturar".
    host("UPDATE NOVRA.CONFIG_NOVRA SET FORMA_FATURAMENTO = 'P'");
    // The reload comes after the configuration change and before the tick, so the list is marked
    // on rows that reflect the billing of 631.
    estado(f, 632);
    marca(f, 632);
    QStringList pedidosListados;
    modal->expect([&](TForm *form) {
        auto *c = qobject_cast<TF_Faturamento_Consulta_Pedidos *>(form);
        EXPECT_TRUE(c);
        if (!c)
            return mrCancel;
        for (c->Q_Pedidos->First(); !c->Q_Pedidos->Eof(); c->Q_Pedidos->Next())
            pedidosListados << c->Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + QLatin1Char(':')
                                   + c->Q_Pedidos->FieldByName("SITUACAO")->AsString();
        // Opening the consultation must not bill anything. The notes may appear only after its own
        // button is clicked and the question confirmed.
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 632").toInt(), 0);
        confirmaFaturamento();
        c->b_faturar->click();
        return mrCancel;
    });
    f->b_faturar->click();
    // An order in situation "L" is listed with an empty text and one in "A" as "Aprovado", so the
    // consultation shows descriptions and not the stored letters.
    EXPECT_EQ(pedidosListados, QStringList({"6321:", "6322:Aprovado"}));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 632").toInt(), 2);

    // Advance billing, even with the consultation configured: the contingency note of the client.
    estado(f, 633);
    marca(f, 633);
    // The user types the number printed on the note, 470, and the form keeps its key, 70. An
    // unknown number has to leave the key at 0, so that confirming could not use a note found
    // earlier.
    modal->expect([&](TForm *form) {
        auto *a = qobject_cast<TF_FaturamentoAntecipadoContainer *>(form);
        EXPECT_TRUE(a);
        if (!a)
            return mrCancel;
        a->edtNotaFiscal->SetText("999");
        a->edtNotaFiscalExit(a->edtNotaFiscal);
        EXPECT_EQ(a->SequencialNotaFiscalAntecipada, 0);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique."));
        a->edtNotaFiscal->SetText("470");
        a->edtNotaFiscalExit(a->edtNotaFiscal);
        EXPECT_EQ(a->SequencialNotaFiscalAntecipada, 70);
        return mrOk;
    });
    f->b_faturar->click();
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_PEDIDO_FATURADO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 70").toInt(), 6331);
    // The existing note covers the order, so no new one may be created for this list.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 633").toInt(), 0);

    // Confirming without a note bills nothing.
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'L' WHERE SEQUENCIAL_PEDIDO = 6331");
    // Undoes the advance billing, together with the order's return to "L" just above, so the same
    // list can go through the path again without a note being chosen.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = NULL");
    estado(f, 633);
    marca(f, 633);
    modal->expectClose(mrOk);
    f->b_faturar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado."));
    EXPECT_TRUE(hostScalar("SELECT SEQUENCIAL_PEDIDO_FATURADO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 70").isNull());
    EXPECT_EQ(modal->pending(), 0);
}

// Prepares a group of two lists that passes through all the later steps of a run: the meat
// trader's distribution, the MDF-e and the reclassification sent to a webhook. One test expects it
// all to be committed, the other makes one step fail at a time.
class FaturamentoCompleto : public Faturamento {
protected:
    void SetUp() override
    {
        Faturamento::SetUp();
        // The value is the name of the integration inserted below; the two must stay the same for
        // the setting to apply to it.
        sys::setSetting("integracao/basic_sem_tls", "BrelvanaWebhooks");
        // The integration row takes the address of the local simulator, which is a member of the
        // fixture and so already exists when SetUp() runs.
        for (const QString &sql : {
                 // The company's own carrier issues its MDF-e automatically.
                 QStringLiteral("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, GERA_MDFE_AUTOMATICO) "
                                "VALUES (1, 'Frota própria', '11.222.333/0001-81', 1)"),
                 QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'A'"),
                 // Items drawn from an entry account: the billing posts the reclassification.
                 QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO) VALUES (1, '00')"),
                 QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET ID_TIPO_ITEM_EFD = 1"),
                 QStringLiteral("INSERT INTO NOVRA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (500, 2)"),
                 QStringLiteral("UPDATE NOVRA_VEN.PRODUTO SET ID_MATERIAL = 1 WHERE SEQUENCIAL_PRODUTO = 2"),
                 QStringLiteral("INSERT INTO NOVRA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'BrelvanaWebhooks', '%1')").arg(sim.url()),
                 QStringLiteral("INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
                                "VALUES (1, 1, 'Reclassificacao', 'api/v1/reclassificacao')"),
             })
            host(sql);
        // Master 641 with 642 grouped under it, both carried by the company's own truck.
        romaneioApto(641, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("1"));
        // The link to master 641 is what forms the group. The tests tick 641 alone, and 642 has to
        // follow it.
        romaneioApto(642, QStringLiteral("SEQUENCIAL_TRANSPORTADORA, SEQUENCIAL_ROMANEIO_MESTRE"), QStringLiteral("1, 641"));
        // Only this item is drawn from the entry account, so a run is expected to send a single
        // reclassification.
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 500 WHERE SEQUENCIAL_ITEM_PEDIDO = 64111");
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (1, 64111, 1, 20.5)");
        // A meat trader's distribution of 641's first order among two of its clients.
        host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (12, 'Açougue do Marchante', 'TO', 12)");
        // DISTRIBUIR = 'C' together with the company's DISTRIBUICAO_MARCHANT = 'A' makes the
        // distribution compulsory. The rows that follow supply it, so the run is not stopped by
        // that check.
        host("UPDATE NOVRA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 641");
        host("INSERT INTO NOVRA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (1, 6411, 12)");
        // As the distribution screen records it: the product, its order price and the order item it comes from.
        host("INSERT INTO NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_ITEM_PEDIDO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO) VALUES (1, 1, 64111, 1, 1, 10, 10)");
    }

    // The billing date is set by hand to a day other than today, so that the notes show whether
    // the chosen date was used.
    void fatura(TF_Faturamento *f)
    {
        f->AdrockDateTimeEdit3->setDate(QDate(2025, 3, 12));
        marca(f, 641);
        confirmaFaturamento();
        f->b_faturar->click();
    }

    // Declared as a member, so it keeps answering for the whole test and holds the requests it
    // received for the checks at the end.
    WebhookSimulator sim;
};

TEST_F(FaturamentoCompleto, GroupWithBillingDateNotesTitlesDistributionMdfeAndWebhookCommitted)
{
    ServerRefusals refusals;  // the run's statements each run once, none failing at the server
    TF_Faturamento *f = abreAptos();
    QString erro;
    // This handler is there for the error form, which should not open. If it does, its text is
    // kept and shown by the check below, and the class name is kept when some other form appears
    // in its place.
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_Erro *>(form);
        erro = e ? e->Memo1->Text() : QString::fromLatin1(form->metaObject()->className());
        return mrOk;
    });
    fatura(f);
    refusals.expectNone("billing run");
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // The handler must still be waiting; a pending count of 0 would mean that a form had come up
    // during the run.
    EXPECT_EQ(modal->pending(), 1);  // no error form
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Processamento Concluído!")) << textos().toStdString();
    // Both load lists of the group billed on the chosen date, in order.
    EXPECT_LINHAS(linhas("SELECT SEQUENCIAL_ROMANEIO, NOTA_SAIDA, CODIGO_CLIENTE, VALOR_TOTAL, NVL(NOTA_MARCHANT, 0), TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') "
                     "FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY NOTA_SAIDA"),
              QStringList({"641|501|10|295|0|12/03/2025", "641|502|11|40|0|12/03/2025", "642|503|10|295|0|12/03/2025",
                           "642|504|11|40|0|12/03/2025", "641|505|12|100|1|12/03/2025"}));
    // Each list brings 3 + 1 titles. The trader's note of 10 kg x 10.00 = 100 is split by the same
    // three instalments, which makes 11 in all.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER").toInt(), 3 + 1 + 3 + 1 + 3);
    // List 641 counts three notes because the distribution note belongs to it, so the MDF-e must
    // be created after the distribution.
    EXPECT_LINHAS(linhas("SELECT SEQUENCIAL_ROMANEIO, SITUACAO_MDFE, QUANTIDADE_NFE FROM NOVRA_FIS.MDFE ORDER BY 1"), QStringList({"641|D|3", "642|D|2"}));
    ASSERT_EQ(sim.count(), 1);
    const auto posted = sim.received().front().json();
    EXPECT_EQ(posted.value("documento").toString(), QStringLiteral("Reclassificacao"));
    EXPECT_EQ(posted.value("operacao").toString(), QStringLiteral("insert"));
    EXPECT_TRUE(f->distribuido);
    // Committed: another connection sees it, and the workspace lists both as billed.
    EXPECT_FALSE(database.host().InTransaction());
    EXPECT_EQ(estado(f, 641), "F");
}

// A failure at each step after the generation leaves every table as it was and reaches the error form.
TEST_F(FaturamentoCompleto, FailureAtEachLaterStepRollsEverythingBack)
{
    // The UPDATE covers an existing parameter row and the INSERT adds one where there is none.
    // Both come before the first dump, so they do not count as a change made by the run.
    host("UPDATE NOVRA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
    host("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE) SELECT 1, 1 FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM NOVRA_NFE.PARAMETROS)");
    // Builds a routine body that does nothing but raise an application error with the given text.
    // The explicit return type is needed because the lambda has no return statement.
    auto falha = [](const char *texto) {
        return [texto](oracle::Session &, oracle::Args &) -> QVariant { oracle::raiseApplicationError(20099, QString::fromUtf8(texto)); };
    };
    struct Passo {
        const char *nome;
        // The text chooses how the step is made to fail. A full name is a server routine to
        // replace, "-" stands for the slip service, "+" for the renumbering, and an empty text for
        // a refusal by the webhook.
        QString rotina;
        const char *mensagem;
    };
    const std::vector<Passo> passos = {
        // The slip service stops on a title without a bank, after the notes were generated.
        {"boletos", QStringLiteral("-"), "O título referente a nota 501 não esta relacionado a nenhum banco!"},
        {"distribuicao", QStringLiteral("NOVRA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT"), "falha na distribuição"},
        {"mdfe", QStringLiteral("NOVRA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO"), "falha no MDF-e"},
        {"webhook", QString(), "Erro ao comunicar com o WebHooks \nrecusado pelo destino"},
        {"renumeracao", QStringLiteral("+"), "falha na renumeração"},
    };
    const QStringList antes = dump();
    // Guards the comparison itself: if the dump came back almost empty, the absence of differences
    // would prove nothing.
    ASSERT_GT(antes.size(), 50);
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        // Declared inside the loop, so the original routine is back in place before the next step
        // is tried.
        std::unique_ptr<RotinaSubstituida> substituida;
        const bool servicoBoletos = p.rotina == QLatin1String("-");
        // The line on the note is switched on for this step alone. The titles have no bank, so the
        // slip service has a reason to stop.
        if (servicoBoletos)
            host("UPDATE NOVRA_VEN.PARAMETROS SET INCLUIR_LINHA_DIGITAVEL_DANFE = 1");
        else if (p.rotina.size() > 1)
            substituida = std::make_unique<RotinaSubstituida>(p.rotina, falha(p.mensagem));
        else if (p.rotina.isEmpty())
            sim.queueAnswer(200, QByteArrayLiteral("{\"status\":\"ERRO\",\"message\":\"recusado pelo destino\"}"));
        // The renumbering step's failure: titles of anticipated ICMS, whose number it changes, and a
        // database that refuses the change (triggers the DBA writes in the server's own SQL).
        const bool renumeracao = p.rotina == QLatin1String("+");
        // The first trigger gives every new title a value of anticipated ICMS, so that the
        // renumbering has titles to change. The second refuses that change. The two lists hold the
        // same pair of triggers in the SQL of each supported server.
        if (renumeracao)
            database.administerNative(
                {"CREATE TRIGGER TG_TESTE_ICMS AFTER INSERT ON \"NOVRA_FIN.TITULO_RECEBER\" BEGIN "
                 "UPDATE \"NOVRA_FIN.TITULO_RECEBER\" SET VALOR_ICMSST_ANTECIPADO = NEW.VALOR "
                 "WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER; END",
                 "CREATE TRIGGER TG_TESTE_NUMERO BEFORE UPDATE OF NUMERO_TITULO ON \"NOVRA_FIN.TITULO_RECEBER\" BEGIN "
                 "SELECT RAISE(ABORT, 'falha na renumeração'); END"},
                {"CREATE FUNCTION novra_fin.tg_teste_icms() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "UPDATE novra_fin.titulo_receber SET valor_icmsst_antecipado = NEW.valor "
                 "WHERE sequencial_titulo_receber = NEW.sequencial_titulo_receber; RETURN NULL; END $$",
                 "CREATE TRIGGER tg_teste_icms AFTER INSERT ON novra_fin.titulo_receber FOR EACH ROW EXECUTE FUNCTION novra_fin.tg_teste_icms()",
                 "CREATE FUNCTION novra_fin.tg_teste_numero() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "RAISE EXCEPTION 'falha na renumeração'; END $$",
                 "CREATE TRIGGER tg_teste_numero BEFORE UPDATE OF numero_titulo ON novra_fin.titulo_receber FOR EACH ROW "
                 "EXECUTE FUNCTION novra_fin.tg_teste_numero()"});
        TF_Faturamento *f = abreAptos();
        QString erro;
        // The slip service reports its stop in a message box, so no error form is expected for it
        // and a queued handler would remain unused.
        if (!servicoBoletos)
            modal->expect([&](TForm *form) {
                auto *e = qobject_cast<TF_Erro *>(form);
                erro = e ? e->Memo1->Text() : QString::fromLatin1(form->metaObject()->className());
                return mrOk;
            });
        fatura(f);
        // The triggers are removed right after the run, so that they cannot affect the steps that
        // follow.
        if (renumeracao)
            database.administerNative({"DROP TRIGGER TG_TESTE_ICMS", "DROP TRIGGER TG_TESTE_NUMERO"},
                                      {"DROP TRIGGER tg_teste_icms ON novra_fin.titulo_receber", "DROP FUNCTION novra_fin.tg_teste_icms()",
                                       "DROP TRIGGER tg_teste_numero ON novra_fin.titulo_receber", "DROP FUNCTION novra_fin.tg_teste_numero()"});
        if (servicoBoletos) {
            // The parameter has to be back at NULL before the second dump, or its row would be
            // reported as a difference.
            host("UPDATE NOVRA_VEN.PARAMETROS SET INCLUIR_LINHA_DIGITAVEL_DANFE = NULL");
            erro = dialogs->lastText();
        }
        // The text is searched for and not compared whole, because the error form may show more
        // around the message.
        EXPECT_TRUE(erro.contains(QString::fromUtf8(p.mensagem))) << erro.toStdString() << " / " << textos().toStdString();
        EXPECT_NE(dialogs->lastText(), QStringLiteral("Processamento Concluído!"));
        EXPECT_FALSE(database.host().InTransaction());
        const QStringList depois = dump();
        QStringList diferencas;
        // The comparison runs in both directions: "+" marks rows that appeared and "-" rows that
        // vanished. A changed row is listed under both signs, with its old and its new values.
        for (const QString &l : depois)
            if (!antes.contains(l))
                diferencas << QStringLiteral("+ ") + l;
        for (const QString &l : antes)
            if (!depois.contains(l))
                diferencas << QStringLiteral("- ") + l;
        EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(modal->pending(), 0);
        delete F_Faturamento;
        // The texts are cleared so that the next step's lastText() cannot pick up a message from
        // this one.
        dialogs->shown.clear();
    }
}

// Covers the truck check from the tolerance limits to the release. The difference is the weighed
// net load less the gross weight of the items, and beyond the limits it needs a supervisor's
// release with a written reason.
TEST_F(Faturamento, WeighingToleranceRecordsTheDifferenceAndTheReleaseIsStoredAndMailed)
{
    SmtpSink sink;
    for (const QString &sql : {
             // The weighing has a net load of 1000 kg, and the limits allow a difference from -30
             // to +50. The mail settings point to the local sink. GERENTE is the superior of
             // SUPERVISOR and has two addresses, of which only the one of type 'PE' may receive
             // the notice.
             QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET PESO_MAXIMO_BALANCAO = 50, PESO_MINIMO_BALANCAO = 30"),
             QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET SMTP = '127.0.0.1', POP3 = 110, PORTA = %1, MAIL_FATURAMENTO_SAIDA = 'faturamento@frigorifico.test', "
                            "SENHA_FATURAMENTO = 'segredo-da-caixa', POSSUI_CONEXAO_SEGURA_SSL = 0, UTILIZA_AUTENTICACAO_SERVIDOR = 1 "
                            "WHERE CODIGO_EMPRESA = 1")
                 .arg(sink.port()),
             QStringLiteral("INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, DATA_CRIACAO, TARA, PESO_BRUTO, PESO_LIQUIDO, PLACA, DATA_PESO_BRUTO) "
                            "VALUES (40, 1, TRUNC(SYSDATE), 9000, 10000, 1000, 'ABC1D23', TRUNC(SYSDATE))"),
             QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, LIBERA_CARREGAMENTO_DIVERGENTE) VALUES (20, 'Supervisor', 'SUPERVISOR', 1)"),
             QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES (21, 'Gerente', 'GERENTE', 21)"),
             QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO_SUBORDINADO (ID_FUNCIONARIO_SUBORDINADO, ID_FUNCIONARIO, ID_SUBORDINADO) VALUES (1, 21, 20)"),
             QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 21, 'PE', 'gerente@frigorifico.test')"),
             QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (2, 21, 'FI', 'nao@frigorifico.test')"),
         })
        host(sql);
    romaneioApto(651, QStringLiteral("ID_PESAGEM"), QStringLiteral("40"));
    // Both lists refer to weighing 40, so the difference, the release and the notice must cover
    // the two of them together.
    romaneio(652, 1, "ABC1D23", "TO", "LAC-2", QStringLiteral("ID_PESAGEM"), QStringLiteral("40"));  // same truck, nothing shipped
    // Puts the whole weight on one item and 0 on the others, so the load's gross weight is exactly
    // the number passed.
    auto bruto = [this](double kg) {
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = CASE WHEN SEQUENCIAL_ITEM_PEDIDO = 65111 THEN %1 ELSE 0 END")
                 .arg(kg));
    };
    TF_Faturamento *f = abreAptos();
    f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 651);
    struct Caso {
        double bruto;
        double gravada;
        bool abre;
    };
    // Exactly on either limit is inside; one gram beyond is recorded on both load lists of the weighing.
    for (const Caso &c : {Caso{950, 0, false}, Caso{1030, 0, false}, Caso{949.999, 50.001, true}, Caso{1030.5, -30.5, true}}) {
        SCOPED_TRACE(c.bruto);
        bruto(c.bruto);
        // The handler is queued only for the cases that should open the form. Together with the
        // check for pending handlers at the end, this also catches a form that fails to open.
        if (c.abre)
            modal->expectClose(mrCancel);
        EXPECT_EQ(f->VerificaDiferencaPeso(651), !c.abre);
        EXPECT_NEAR(hostScalar("SELECT DIFERENCA_PESO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 651").toDouble(), c.gravada, 1e-6);
        EXPECT_NEAR(hostScalar("SELECT DIFERENCA_PESO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 652").toDouble(), c.gravada, 1e-6);
        EXPECT_EQ(modal->pending(), 0);
    }
    // A fleet type with both limits replaces the company's.
    host("INSERT INTO NOVRA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, PESO_MAXIMO_FROTA_BALANCAO, PESO_MINIMO_FROTA_BALANCAO) VALUES (5, 'Truck', 200, 200)");
    host("INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_TIPO) VALUES (5, 'Truck', 5)");
    // The load still differs by -30.5 kg. That is outside the company's 30 but inside the fleet
    // type's 200, so the check passes without a form once the vehicle is assigned.
    host("UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_VEICULO = 5");
    EXPECT_TRUE(f->VerificaDiferencaPeso(651));
    // With one of the fleet limits at 0 the company's pair applies again, and the same -30.5 is
    // refused.
    host("UPDATE NOVRA_FRO.TIPO_FROTA SET PESO_MINIMO_FROTA_BALANCAO = 0");  // either limit 0: ignored
    modal->expectClose(mrCancel);
    EXPECT_FALSE(f->VerificaDiferencaPeso(651));

    // The release: the weighing form, the supervisor's login, the justification; stored on both
    // load lists and mailed to the supervisor's superiors; the billing goes on without the form.
    QString diferencaMostrada;
    // The three handlers are queued in the order in which the forms open: the weighing, the login
    // and then the justification. The last two open while the click in the first is still running.
    modal->expect([&](TForm *form) {
        auto *v = qobject_cast<TF_VerificaPeso *>(form);
        EXPECT_TRUE(v);
        if (!v)
            return mrCancel;
        diferencaMostrada = v->lbl_dif_peso_bruto->text();
        v->btnLiberarDivergencia->click();
        return v->ModalResult();
    });
    modal->expect([](TForm *form) {
        auto *s = qobject_cast<TF_Verifica_Senha *>(form);
        EXPECT_TRUE(s);
        if (!s)
            return mrCancel;
        s->Usuario->SetText("SUPERVISOR");
        s->Conectou = true;  // the second connection's login is the login dialog's own test
        return mrOk;
    });
    modal->expect([&](TForm *form) {
        auto *j = qobject_cast<TF_PesagemJustificativaDivergenciaCarregamento *>(form);
        EXPECT_TRUE(j);
        if (!j)
            return mrCancel;
        EXPECT_EQ(j->pnlLin[0]->text(), QStringLiteral("1.000 Kg"));
        EXPECT_EQ(j->pnlLin[2]->text(), QStringLiteral("-30,500 Kg"));
        // The text is 13 characters long, but just 9 without the blanks around it. Its refusal
        // shows that the minimum of 10 is counted on the trimmed text and that the form stays open
        // for another try.
        j->memoJustificativa->SetText("  123456789  ");
        j->btnGravar->click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("A justificativa deverá conter pelo menos 10 (Dez) caracteres!"));
        j->memoJustificativa->SetText("  Balança da doca 3 descalibrada  ");
        j->btnGravar->click();
        return j->ModalResult();
    });
    EXPECT_TRUE(f->VerificaDiferencaPeso(651));
    EXPECT_EQ(diferencaMostrada, QStringLiteral("-30,500"));
    // The reason is stored as typed, with its blanks, whereas the mail checked below carries it
    // trimmed. Both lists of the weighing receive the same user and text.
    EXPECT_LINHAS(linhas("SELECT SEQUENCIAL_ROMANEIO, USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO FROM NOVRA_VEN.ROMANEIO ORDER BY 1"),
              QStringList({"651|SUPERVISOR|  Balança da doca 3 descalibrada  ", "652|SUPERVISOR|  Balança da doca 3 descalibrada  "}));
    const auto mensagens = sink.recebidas();
    // One message covers both lists, and the address of type 'FI' must not be among the
    // recipients.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].de, QStringLiteral("faturamento@frigorifico.test"));
    EXPECT_EQ(mensagens[0].para, QStringList({"gerente@frigorifico.test"}));
    EXPECT_EQ(mensagens[0].usuario, QStringLiteral("faturamento@frigorifico.test"));
    EXPECT_EQ(mensagens[0].senha, QStringLiteral("segredo-da-caixa"));
    // The subject names both lists, separated by a comma, although the check was called for 651
    // alone.
    EXPECT_EQ(mensagens[0].assunto(), QStringLiteral("Liberação Romaneio 651, 652 com divergência de peso"));
    const QString corpo = mensagens[0].corpo();
    EXPECT_FALSE(corpo.isEmpty()) << mensagens[0].dados.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral(" o usuário SUPERVISOR, liberou para faturamento o romaneio 651, 652"))) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("Justificativa da liberação: Balança da doca 3 descalibrada\r\n"))) << corpo.toStdString();
    // The numbers as the database writes them: "999999D999" and "999999", a blank for the sign,
    // the session's decimal comma.
    EXPECT_TRUE(corpo.contains(QStringLiteral("Balanção de     -30,500 kg. \r\n\r\nPeso Balanção:        1000 kg \r\n"
                                              "Peso Carregamento:    1030,500 kg \r\n")))
        << corpo.toStdString();
    // Released: a later outside difference leaves the release and opens nothing.
    bruto(900);
    // 1000 - 900 = 100 is well outside the limits, yet the stored release lets the list pass
    // without asking again.
    EXPECT_TRUE(f->VerificaDiferencaPeso(651));
    EXPECT_EQ(modal->pending(), 0);

    // A user without the right is refused and the form stays open.
    host("UPDATE NOVRA_VEN.ROMANEIO SET DATA_LIBERACAO_PESO = NULL, USUARIO_LIBERACAO_PESO = NULL, JUSTIFICATIVA_LIBERACAO_PESO = NULL");
    // The release was cleared just above, so the check has to ask again, and now the supervisor's
    // row no longer carries the right.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET LIBERA_CARREGAMENTO_DIVERGENTE = 0");
    modal->expect([&](TForm *form) {
        auto *v = qobject_cast<TF_VerificaPeso *>(form);
        if (v)
            v->btnLiberarDivergencia->click();
        // This runs after the nested login handler has returned, because the click does not end
        // before the login has been judged.
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário sem permissão para Liberar Divergência de Peso!"));
        return mrCancel;
    });
    modal->expect([](TForm *form) {
        if (auto *s = qobject_cast<TF_Verifica_Senha *>(form)) {
            s->Usuario->SetText("SUPERVISOR");
            s->Conectou = true;
        }
        return mrOk;
    });
    EXPECT_FALSE(f->VerificaDiferencaPeso(651));
    // The refused attempt must not send a notice, so the sink still holds the one from the earlier
    // release.
    EXPECT_EQ(sink.recebidas().size(), 1u);
}

// The release notice's figures in the database's formats: "999999D999" is a sign position, six
// digit positions, the session's decimal character and three decimals (11 characters, no leading
// zero); "999999" a sign position and six digits, rounded.
TEST_F(Faturamento, TheReleaseNoticeWritesItsFiguresInTheDatabasesFormats)
{
    TDadosJustificativa d;
    d.usuario = QStringLiteral("SUPERVISOR");
    d.romaneio = QStringLiteral("651");
    d.strJustificativa = QStringLiteral("Balança descalibrada");
    const QDateTime quando(QDate(2026, 12, 30), QTime(14, 5, 9));
    // A value is padded on the left to a fixed width. For example, -30.5 becomes four blanks and
    // "-30.500", 11 characters in all, and 0.5 becomes seven blanks and ",500". The whole-number
    // format has 7 characters and rounds, so 999.6 reads "   1000".
    const struct {
        const char *nls;
        double diferenca, balancao, carregamento;
        const char *textoDiferenca, *textoBalancao, *textoCarregamento;
    } casos[] = {
        {".,", -30.5, 1000, 1030.5, "    -30.500", "   1000", "   1030.500"},
        {",.", -30.5, 1000, 1030.5, "    -30,500", "   1000", "   1030,500"},
        {",.", 0.5, 999.6, 999.1, "       ,500", "   1000", "    999,100"},
        {",.", 123456.789, 0, 0.25, " 123456,789", "      0", "       ,250"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.diferenca);
        // The first of the two characters is the decimal sign and the second the thousands
        // separator. The session is changed before the text is built, so the expected figure must
        // follow it: a point in the first case and a comma in the others.
        NovaConsulta(QStringLiteral("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '%1'").arg(QLatin1String(c.nls)))->ExecSQL();
        d.diferenca = c.diferenca;
        d.pesagem1 = c.balancao;
        d.pesagem2 = c.carregamento;
        // The line breaks here are single carriage returns, as the function builds them. In the
        // received mail of the weighing test the same places read as "\r\n".
        const QString esperado =
            QStringLiteral("Em 30/12/2026 14:05:09 o usuário SUPERVISOR, liberou para faturamento o romaneio 651 que apresenta uma diferença de "
                           "pesagem no Balanção de ") + QLatin1String(c.textoDiferenca) + QStringLiteral(" kg. \r\rPeso Balanção:     ")
            + QLatin1String(c.textoBalancao) + QStringLiteral(" kg \rPeso Carregamento: ") + QLatin1String(c.textoCarregamento)
            + QStringLiteral(" kg \r\rJustificativa da liberação: Balança descalibrada\r\rPara maiores detalhes sobre as diferenças "
                             "apresentadas, utilizar o  \"Relatório de Divergências Balanção X Carregamento\"");
        EXPECT_EQ(TF_PesagemJustificativaDivergenciaCarregamento::CorpoNotificacao(d, quando), esperado);
    }
    NovaConsulta(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"))->ExecSQL();  // the module's own settings again
}

TEST_F(Faturamento, CustomerCheckBlocksAsksForTheUnconsultedAndRunsTheExportCommands)
{
    romaneioApto(661);
    // SetUp() switches the customer check off with 0. NULL turns it on again, so the check's form
    // opens on each click until the category is set back to 0 further down.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = NULL");
    TF_Faturamento *f = abreAptos();
    // A blocked client stops with the load list's number and the form's lines.
    marca(f, 661);
    // The handler sets the result fields itself and so plays the outcome of the consultation. This
    // makes the blocked case repeatable without asking the tax authority's service.
    modal->expect([](TForm *form) {
        auto *c = qobject_cast<TF_FaturamentoConsultaClienteSefaz *>(form);
        EXPECT_TRUE(c);
        if (c) {
            c->bloqueado = true;
            c->sMsg = QStringLiteral("Cliente 10 bloqueado");
        }
        return mrOk;
    });
    f->b_faturar->click();
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (661) possui Cliente(s) Bloqueado(s). \rCliente 10 bloqueado"));
    EXPECT_EQ(dialogs->shown.back().flags & MB_ICONERROR, MB_ICONERROR);
    // Orders not consulted: the question; "No" stops.
    auto umNaoConsultado = [&] {
        // Each attempt needs a reloaded list, a new tick and a new handler, as the handler queued
        // before has been used up by the previous click.
        estado(f, 661);
        marca(f, 661);
        modal->expect([](TForm *form) {
            if (auto *c = qobject_cast<TF_FaturamentoConsultaClienteSefaz *>(form))
                c->qtdeNaoConsultado = 1;
            return mrOk;
        });
    };
    umNaoConsultado();
    dialogs->expect(IDNO);
    f->b_faturar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Faturar?"));
    // "Yes" hands over to the check's release: a supervisor's login, here given up, stops silently.
    umNaoConsultado();
    // The reply and the login handler are both queued first, since "Yes" leads straight to the
    // login form within the same click.
    dialogs->expect(IDYES);
    modal->expect([](TForm *form) {
        EXPECT_TRUE(qobject_cast<TF_Login_Confirmacao *>(form));
        return mrCancel;
    });
    f->b_faturar->click();
    // The question is still the last text, so giving up the login brought no further message.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Faturar?"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 661").toInt(), 0);
    EXPECT_EQ(modal->pending(), 0);

    // Export commands run for the invoiced orders before this click; an unknown name is refused once per order.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0");
    // The command is stored with blanks around it while the export is registered without them, so
    // the names match only if the stored one is trimmed.
    host("INSERT INTO NOVRA_VEN.ARQUIVO_FATURAMENTO (ID_ARQUIVO_FATURAMENTO, COMANDO) VALUES (1, ' ex_exporta_pedido_teste ')");
    host("INSERT INTO NOVRA_VEN.ARQUIVO_FATURAMENTO (ID_ARQUIVO_FATURAMENTO, COMANDO) VALUES (2, 'ex_impressao_nota_saida_modelo')");
    // Client 10 gets the registered command and the other clients the unknown one, so the two
    // orders of the list take different ways.
    host("UPDATE NOVRA_FIN.CLIENTE SET ID_ARQUIVO_FATURAMENTO = CASE WHEN CODIGO_CLIENTE = 10 THEN 1 ELSE 2 END");
    host("INSERT INTO NOVRA_VEN.ENVIO_ARQUIVO_FATURAMENTO (ID_ENVIO_ARQUIVO_FATURAMENTO, SEQUENCIAL_PEDIDO, SITUACAO_ENVIO) VALUES (1, 6611, 0)");
    host("INSERT INTO NOVRA_VEN.ENVIO_ARQUIVO_FATURAMENTO (ID_ENVIO_ARQUIVO_FATURAMENTO, SEQUENCIAL_PEDIDO, SITUACAO_ENVIO) VALUES (2, 6611, 1)");
    QStringList exportados;
    // The export collects the order and its note's situation in a local list. It must be
    // unregistered before the test ends, because it holds a reference to that list.
    RegistraExportacaoPedido(QStringLiteral("ex_exporta_pedido_teste"), [&](TQuery *q) {
        exportados << q->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + QLatin1Char(':') + q->FieldByName("SITUACAO_NOTA")->AsString();
    });
    estado(f, 661);
    marca(f, 661);
    confirmaFaturamento();
    f->b_faturar->click();
    EXPECT_TRUE(exportados.isEmpty());  // the first billing of the load list
    // Both rows belong to order 6611. Billing removes the one with SITUACAO_ENVIO = 0 and keeps
    // the one with 1.
    EXPECT_LINHAS(linhas("SELECT ID_ENVIO_ARQUIVO_FATURAMENTO FROM NOVRA_VEN.ENVIO_ARQUIVO_FATURAMENTO"), QStringList({"2"}));
    // The orders are invoiced by now, so the direct call exports 6611 with its NF-e in entry
    // ("D"). Order 6612 has the unknown command, which leads to the message checked at the end.
    f->GeraArquivosExportacaoPedido(661);
    RemoveExportacaoPedido(QStringLiteral("ex_exporta_pedido_teste"));
    EXPECT_EQ(exportados, QStringList({"6611:D"}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi possível gerar os arquivos de Exportação de Pedido!"));
}

// Order 6711 is shipped and not invoiced, and 6712 is invoiced. Both are tried in the detail form,
// and only the first may return to shipping.
TEST_F(Faturamento, OrderDetailSendsAShippedOrderBackToShipping)
{
    romaneioApto(671);
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 6712");
    host("UPDATE NOVRA.CONFIG_NOVRA SET FORMA_FATURAMENTO = 'P'");
    TF_Faturamento *f = abreAptos();
    // With no list ticked the button must say so and open no form, which is why no handler is
    // queued before this first click.
    f->b_Pedidos->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi selecionado um romaneio para exibir os pedidos."));
    marca(f, 671);
    QStringList vistos;
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Faturamento_Detalhe *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        for (d->Q_Pedido->First(); !d->Q_Pedido->Eof(); d->Q_Pedido->Next())
            vistos << d->Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + QLatin1Char(':') + d->Q_Pedido->FieldByName("SITUACAO_PEDIDO")->AsString();
        // The invoiced order is refused; the shipped one goes back and can go no further.
        d->Q_Pedido->Locate("SEQUENCIAL_PEDIDO", 6712);
        // The button is enabled for an invoiced order as well; the refusal comes as a message on
        // the click and not from a disabled control.
        EXPECT_TRUE(d->btnVoltarExpedicao->isEnabled());
        d->btnVoltarExpedicao->click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!"));
        d->Q_Pedido->Locate("SEQUENCIAL_PEDIDO", 6711);
        d->btnVoltarExpedicao->click();
        // The cursor must still be on 6711 after the click, otherwise the next line would read the
        // button's state for a different order.
        EXPECT_EQ(d->Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 6711);
        EXPECT_FALSE(d->btnVoltarExpedicao->isEnabled());
        return mrCancel;
    });
    f->b_Pedidos->click();
    EXPECT_EQ(vistos, QStringList({"6711:", "6712:FATURADO"}));
    // The database confirms both outcomes: the returned order has lost its shipped flag, and the
    // refused one has kept it.
    EXPECT_EQ(hostScalar("SELECT EXPEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6711").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT EXPEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6712").toInt(), 1);
    EXPECT_EQ(modal->pending(), 0);
}

}  // namespace
