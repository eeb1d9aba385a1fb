// Posting and reversing settlements: the work row a title gets on the base date (fine and
// interest only when overdue, the early-payment discount up to its day, the rebate once), the
// refusal of species a kind may not settle, the receipt of a single-title kind, and the
// reversal of a whole settlement or of one title of a bank movement, after which the titles read
// back as their remaining receipts imply.
#include "TituloReceberFixture.h"

#include "finance/receipts/U_Recebimento_Titulo_Baixa.h"
#include "framework/U_Preview.h"

namespace {

using namespace recebimento;

class Baixa : public TituloReceberFixture {
protected:
    void SetUp() override
    {
        TituloReceberFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (901, '3.1.1', 'Multas', 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (902, '3.1.2', 'Juros', 2)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (903, '4.1.1', 'Descontos', 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (904, '4.1.2', 'Abatimentos', 3)",
                 // Company 2 is linked to company 1; company 3 is not.
                 "INSERT INTO NOVRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (3, 'A VISTA', 'D', 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (5, 'BANCO', 'B', 1)",
             })
            host(QString::fromUtf8(sql));
    }
    void parametros(const QString &colunas, const QString &valores)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1, REC_ACRESCIMO2, REC_DESCONTO1, REC_DESCONTO2%1) "
                            "VALUES (1, 901, 902, 903, 904%2)")
                 .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
    static QString texto(const LinhaRecebimento &l)
    {
        return QStringLiteral("%1 %2 +%3 +%4 -%5 -%6").arg(l.bruto, 0, 'f', 2).arg(l.liquido, 0, 'f', 2).arg(l.acrescimo1, 0, 'f', 2)
            .arg(l.acrescimo2, 0, 'f', 2).arg(l.desconto1, 0, 'f', 2).arg(l.desconto2, 0, 'f', 2);
    }
    QString estado(int chave)
    {
        return hostList(QStringLiteral("SELECT NVL(TO_CHAR(VALOR_RECEBIDO), '-') || '|' || NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), '-') || '|' || "
                                       "TO_CHAR(NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER)) "
                                       "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :c"),
                        {{"c", chave}});
    }
    QString dia(int deslocamento) { return hoje.addDays(deslocamento).toString(QStringLiteral("dd/MM/yyyy")); }
    void deposito(int movimento, const QList<std::pair<int, double>> &titulos)
    {
        double total = 0;
        for (const auto &[t, v] : titulos) {
            host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                                "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (:m, :t, 5, :v, :v, TRUNC(SYSDATE))"),
                 {{"m", movimento}, {"t", t}, {"v", v}});
            total += v;
        }
        host(QStringLiteral("INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, ORIGEM, DATA) VALUES (:m, :v, 'R', TRUNC(SYSDATE))"),
             {{"m", movimento}, {"v", total}});
    }
};

// Fine and interest go where the parameters say, only once the title is overdue; the discount
// up to its day; the rebate never, the open balance has it off.
TEST_F(Baixa, TheWorkRowTakesAdditionsAndDiscountsByTheParameters)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_MULTA = 'METODO_A', CALCULO_MORA = 'METODO_A'"));
    parametros(QStringLiteral("REC_ACRESCIMO1_MULTA, REC_ACRESCIMO2_MORA, REC_DESCONTO1_DESCONTO_ATE, REC_DESCONTO1_ABATIMENTO, REC_DESCONTO2_ABATIMENTO"),
               QStringLiteral("1, 1, 1, 1, 1"));
    // 1: due yesterday, fine 2% and 0.50 a day; 2: not due yet, with a fine it would owe later;
    // 3: discount 2.5% up to today, rebate 10.00 (990.00 open).
    titulo(1, {{"VALOR", 1000}, {"MULTA", 2}, {"MORA_DIARIA", 0.5}, {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 1"}});
    titulo(2, {{"VALOR", 1000}, {"MULTA", 2}, {"MORA_DIARIA", 0.5}});
    titulo(3, {{"VALOR", 1000}, {"DESCONTO", 2.5}, {"DATA_DESCONTO", "SQL:TRUNC(SYSDATE)"}, {"ABATIMENTO", 10}});
    const auto p = parametrosRecebimento(1);
    ASSERT_TRUE(p);
    EXPECT_FALSE(parametrosRecebimento(2));
    EXPECT_EQ(p->acrescimo1.toString(), "3.1.1");
    EXPECT_EQ(p->desconto2.toString(), "4.1.2");
    const struct {
        int titulo, diasBase;
        const char *esperado;  // gross net +addition1 +addition2 -discount1 -discount2
    } casos[] = {
        {1, 0, "1000.00 1020.50 +20.00 +0.50 -0.00 -0.00"},  // one day late: 2% of 1000, 0.50
        {2, 0, "1000.00 1000.00 +0.00 +0.00 -0.00 -0.00"},
        {3, 0, "990.00 990.00 +0.00 +0.00 -24.75 -0.00"},    // 2.5% of 990 (24.75); the rebate is off the 990 already
        {3, 1, "990.00 990.00 +0.00 +0.00 -0.00 -0.00"},     // a day later nothing
    };
    for (const auto &c : casos) {
        const QDate base = hoje.addDays(c.diasBase);
        const LinhaRecebimento l = preparaLinha(tituloNaData(c.titulo, base), *p, base, 3);
        EXPECT_EQ(texto(l), QString::fromLatin1(c.esperado)) << c.titulo << " +" << c.diasBase;
        EXPECT_EQ(l.data, base);
    }
    // 2.5 on 1,000.00 is 25.00; a full return's receipt is all zero and has no accounts.
    TituloNaData mil;
    mil.valorAberto = mil.valorAtualizado = 1000;
    mil.desconto = 2.5;
    mil.dataDesconto = hoje;
    EXPECT_EQ(texto(preparaLinha(mil, *p, hoje, 3)), "1000.00 1000.00 +0.00 +0.00 -25.00 -0.00");
    const LinhaRecebimento zerada = preparaLinha(tituloNaData(1, hoje), *p, hoje, 3, true);
    EXPECT_EQ(texto(zerada), "0.00 0.00 +0.00 +0.00 -0.00 -0.00");
    EXPECT_TRUE(zerada.contaCa1.isNull());
}

// Account numbers become codes of the company or of its linked ones; an account of a zero amount
// is not stored, and the day is kept without its hours.
TEST_F(Baixa, TheWorkRowStoresAccountCodesOfItsCompanyOnly)
{
    EXPECT_EQ(codigoConta(QStringLiteral("3.1.1"), 1).toInt(), 901);
    EXPECT_EQ(codigoConta(QStringLiteral("3.1.2"), 1).toInt(), 902);  // of the linked company 2
    EXPECT_TRUE(codigoConta(QStringLiteral("4.1.2"), 1).isNull());     // company 3 is not linked
    EXPECT_TRUE(codigoConta(QStringLiteral("0"), 1).isNull());
    EXPECT_TRUE(codigoConta(QVariant(), 1).isNull());
    titulo(1, {{"VALOR", 300}});
    limpaTrabalho();
    LinhaRecebimento l;
    l.titulo = 1;
    l.tipoBaixa = 3;
    l.bruto = 300;
    l.liquido = 305.556;
    l.acrescimo1 = 5.556;
    l.contaCa1 = QStringLiteral("3.1.1");
    l.contaCd1 = QStringLiteral("4.1.1");
    l.data = hoje;
    gravaLinha(l, 1);
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO || ' ' || SEQUENCIAL_CHEQUE_PRE || ' ' || VALOR_LIQUIDO || ' ' || "
                                      "ACRESCIMO1 || ' ' || NVL(TO_CHAR(CONTA_ACRESCIMO1), '-') || ' ' || NVL(TO_CHAR(CONTA_DESCONTO1), '-') || ' ' || "
                                      "TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM NOVRA_FIN.WORK_RECEBIMENTO")),
              QStringLiteral("1 1 305.56 5.56 901 - %1 00:00").arg(dia(0)));
    // The session's rows only, emptied by each posting.
    limpaTrabalho();
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.WORK_RECEBIMENTO")).toInt(), 0);
}

TEST_F(Baixa, ASpeciesTheKindMayNotSettleIsNamedAndKindVWantsOneClient)
{
    titulo(1, {{"NUMERO_TITULO", "B-1"}, {"ID_ESPECIE_COBRANCA", 7}});
    titulo(2, {{"NUMERO_TITULO", "A-2"}, {"ID_ESPECIE_COBRANCA", 7}});
    titulo(3, {{"NUMERO_TITULO", "C-3"}, {"CODIGO_CLIENTE", 21}});
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, CODIGO_TIPO_BAIXA) VALUES (7, 5)"));
    EXPECT_EQ(titulosProibidos({1, 2, 3}, 5), QStringLiteral("A-2, B-1"));
    EXPECT_EQ(titulosProibidos({3}, 5), QString());
    EXPECT_EQ(titulosProibidos({1}, 3), QString());
    EXPECT_EQ(mensagemTitulosProibidos(QStringLiteral("A-2")),
              QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): A-2!"));
    limpaTrabalho();
    for (int t : {1, 2}) {
        LinhaRecebimento l;
        l.titulo = t;
        l.data = hoje;
        gravaLinha(l, 1);
    }
    EXPECT_FALSE(variosClientes());
    LinhaRecebimento outro;
    outro.titulo = 3;
    outro.data = hoje;
    gravaLinha(outro, 1);
    EXPECT_TRUE(variosClientes());
    EXPECT_TRUE(tipoBaixaValido(QStringLiteral("D")));
    EXPECT_FALSE(tipoBaixaValido(QStringLiteral("X")));
    EXPECT_FALSE(tipoBaixaValido(QStringLiteral("DB")));
    EXPECT_TRUE(variosTitulos(QStringLiteral("V")));
    EXPECT_FALSE(variosTitulos(QStringLiteral("F")));
}

// A single-title receipt, then its reversal; the title reads back as the receipts imply.
TEST_F(Baixa, AReceiptOfItsOwnSettlesAndItsCancellationReopens)
{
    titulo(1, {{"VALOR", 200}});
    limpaTrabalho();
    LinhaRecebimento l;
    l.titulo = 1;
    l.tipoBaixa = 3;
    l.bruto = l.liquido = 200;
    l.data = hoje;
    gravaLinha(l, 1);
    lancaRecebimentoFatura(1, QStringLiteral("pago no caixa"));
    EXPECT_EQ(estado(1), QStringLiteral("200|%1|0").arg(dia(0)));
    EXPECT_EQ(hostList(QStringLiteral("SELECT CONTA_ACRESCIMO1 || ' ' || OBSERVACAO FROM NOVRA_FIN.RECEBIMENTO_FATURA")), "0 pago no caixa");
    cancelaBaixa(OrigemBaixa::Fatura, hostScalar(QStringLiteral("SELECT SEQUENCIAL_RECEBIMENTO_FATURA FROM NOVRA_FIN.RECEBIMENTO_FATURA")));
    EXPECT_EQ(estado(1), "0|-|200");
    EXPECT_FALSE(database.host().InTransaction());
}

// One title out of a two-title movement keeps the movement with the other's value; the second
// takes the movement; a title received in part before keeps that part.
TEST_F(Baixa, TakingTitlesOutOfAMovementKeepsItUntilItsLastTitle)
{
    titulo(1, {{"VALOR", 100}});
    titulo(2, {{"VALOR", 300}});
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                        "VALUES (2, 3, 120, 120, TRUNC(SYSDATE) - 1)"));
    deposito(70, {{1, 100}, {2, 180}});
    EXPECT_EQ(estado(1), QStringLiteral("100|%1|0").arg(dia(0)));
    EXPECT_EQ(estado(2), QStringLiteral("300|%1|0").arg(dia(0)));
    EXPECT_FALSE(cancelaTituloMovimento(70, 2));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT VALOR FROM NOVRA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 70")).toDouble(), 100.0);
    EXPECT_EQ(estado(2), "120|-|180");
    EXPECT_TRUE(cancelaTituloMovimento(70, 1));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.MOVIMENTO_BANCARIO")).toInt(), 0);
    EXPECT_EQ(estado(1), "0|-|100");
    // A whole movement at once, inside a caller's transaction that stays the caller's.
    deposito(71, {{1, 100}});
    database.host().StartTransaction();
    cancelaBaixa(OrigemBaixa::Movimento, 71);
    EXPECT_TRUE(database.host().InTransaction());
    EXPECT_EQ(estado(1), "0|-|100");
    database.host().Rollback();
    EXPECT_EQ(estado(1), QStringLiteral("100|%1|0").arg(dia(0)));
}

// "&Baixar" on the final set of titles: the kind's checks, the species check for every kind (the
// current title too), the parameters, one client for "Conversão"; the rows are written all or
// none and summed, and the deposit proposes its document.
TEST_F(Baixa, APostingPreparesItsRowsOnlyAfterEveryCheck)
{
    parametros(QString(), QString());
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (6, 'CONVERSAO', 'V', 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (7, 'OUTRA', 'X', 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (8, 'PAGAR', 'D', 0)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (9, 'CAIXA', 'D', 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (9, 'OUTRO')"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, CODIGO_TIPO_BAIXA) VALUES (7, 5)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, CODIGO_TIPO_BAIXA) VALUES (7, 3)"));
    titulo(1, {{"VALOR", 100.10}});
    titulo(2, {{"VALOR", 200.20}});
    titulo(3, {{"VALOR", 300.30}});
    titulo(4, {{"NUMERO_TITULO", "P-4"}, {"ID_ESPECIE_COBRANCA", 7}});
    titulo(5, {{"CODIGO_CLIENTE", 21}});
    auto baixa = [&](const QVariant &tipo, QList<qint64> titulos) { return preparaBaixa(recebimento::Baixa{tipo, titulos, hoje, 1, false}); };
    auto linhas = [&] { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.WORK_RECEBIMENTO")).toInt(); };
    const QString proibido = mensagemTitulosProibidos(QStringLiteral("P-4"));
    const struct {
        QVariant tipo;
        QList<qint64> titulos;
        QString mensagem;
    } recusas[] = {
        {0, {1}, QStringLiteral("Tipo de baixa inválida !")},
        {7, {1}, mensagemTipoInvalido()},
        {8, {1}, QString()},   // not a receiving kind: silent
        {9, {1}, QString()},   // another user's kind: silent
        {99, {1}, QString()},
        {5, {1, 2, 4}, proibido},
        {5, {4}, proibido},    // the current title alone
        {3, {4}, proibido},    // a single-title kind too
        {6, {1, 5}, QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !")},
    };
    for (const auto &c : recusas) {
        limpaTrabalho();
        const Preparacao r = baixa(c.tipo, c.titulos);
        EXPECT_FALSE(r.preparada) << c.tipo.toInt();
        EXPECT_EQ(r.mensagem, c.mensagem) << c.tipo.toInt();
        EXPECT_EQ(linhas(), 0) << c.tipo.toInt();
    }
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.V_RECEBIMENTO_TITULO_RECEBER")).toInt(), 0);
    EXPECT_EQ(mensagemTipoInvalido(), QStringLiteral("Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', "
                                                     "'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."));
    // Three titles by deposit: "DIVERSOS" and the sum; one title: its number.
    Preparacao r = baixa(5, {1, 2, 3});
    EXPECT_TRUE(r.preparada);
    EXPECT_EQ(r.tipo, "B");
    EXPECT_DOUBLE_EQ(r.total, 600.60);
    EXPECT_EQ(linhas(), 3);
    EXPECT_EQ(documentoDeposito(), "DIVERSOS");
    r = baixa(5, {2});
    EXPECT_DOUBLE_EQ(r.total, 200.20);
    EXPECT_EQ(documentoDeposito(), "T2");
    // A single-title kind takes the current title only; without parameters nothing is prepared.
    r = baixa(3, {3, 1});
    EXPECT_EQ(r.tipo, "D");
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.WORK_RECEBIMENTO")), "3");
    EXPECT_EQ(preparaBaixa(recebimento::Baixa{3, {1}, hoje, 2, false}).mensagem, QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"));
    // A full return's single-title receipt is all zero.
    r = preparaBaixa(recebimento::Baixa{3, {1}, hoje, 1, true});
    EXPECT_DOUBLE_EQ(r.total, 0);
    EXPECT_EQ(hostList(QStringLiteral("SELECT VALOR_BRUTO || ' ' || VALOR_LIQUIDO FROM NOVRA_FIN.WORK_RECEBIMENTO")), "0 0");
}

// One row per settlement: a receipt of its own per title, a bank movement once with its history,
// a conversion with its destination titles' value; filtered by companies, period and kind, with
// the list's total and count on every row.
TEST_F(Baixa, TheSettledListHasOneRowPerSettlement)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (6, 'CONVERSAO', 'V', 1)",
             "INSERT INTO NOVRA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) VALUES (4, 'DEPOSITO', 'DEP')",
             "INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, CODIGO_HISTORICO, ORIGEM) "
             "VALUES (70, TO_DATE('02/12/2026', 'DD/MM/YYYY'), 'DEP', '777', 300, 4, 'R')",
             "INSERT INTO NOVRA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (9, TO_DATE('03/12/2026', 'DD/MM/YYYY'), 20)",
             "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM) VALUES (1, 9, 4)",
             "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) VALUES (2, 9, 5)",
             "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) VALUES (3, 9, 6)",
         })
        host(QString::fromUtf8(sql));
    for (int t : {1, 2, 3, 4})
        titulo(t, {{"VALOR", t == 4 ? 200 : t == 1 ? 100 : 150}});
    titulo(5, {{"VALOR", 120}});
    titulo(6, {{"VALOR", 80}});
    titulo(7, {{"VALOR", 50}, {"CODIGO_EMPRESA", 2}});
    titulo(8, {{"VALOR", 60}, {"CODIGO_EMPRESA_LOCAL", 2}});
    auto recebe = [&](const char *tabela, int titulo, int tipo, double valor, const char *dia) {
        const bool banco = QLatin1String(tabela) == QLatin1String("RECEBIMENTO_TITULO");
        host(QStringLiteral("INSERT INTO NOVRA_FIN.%1 (%2SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                            "VALUES (%3:t, :k, :v, :v, TO_DATE(:d, 'DD/MM/YYYY'))")
                 .arg(QLatin1String(tabela), QLatin1String(banco ? "SEQUENCIAL_MOVIMENTO_BANCARIO, " : ""), QLatin1String(banco ? "70, " : "")),
             {{"t", titulo}, {"k", tipo}, {"v", valor}, {"d", QString::fromLatin1(dia)}});
    };
    recebe("RECEBIMENTO_FATURA", 1, 3, 100, "01/12/2026");
    recebe("RECEBIMENTO_FATURA", 7, 3, 50, "01/12/2026");
    recebe("RECEBIMENTO_FATURA", 8, 3, 60, "01/12/2026");
    recebe("RECEBIMENTO_TITULO", 2, 5, 150, "02/12/2026");
    recebe("RECEBIMENTO_TITULO", 3, 5, 150, "02/12/2026");
    recebe("RECEBIMENTO_FATURA", 4, 6, 200, "03/12/2026");
    auto lista = [&](int empresa, const char *de, const char *ate, int tipo) {
        QStringList out;
        for (const auto &r : host(QStringLiteral("SELECT TO_CHAR(DATA, 'DD/MM') || ' ' || ESPECIE || ' ' || DOCUMENTO || ' ' || DESCRICAO_HISTORICO || ' ' || "
                                                 "VALOR || ' ' || SEQUENCIAL_RECEBIMENTO_FATURA || '/' || TITULO || '/' || MOVIMENTO_BANCARIO || ' = ' || "
                                                 "VALOR_TOTAL || ' ' || QUANTIDADE_TOTAL FROM (%1) Y ORDER BY DATA, DOCUMENTO")
                                      .arg(sqlTitulosLiquidados()),
                                  {{"DATA_INICIAL", QDateTime(QDate::fromString(QString::fromLatin1(de), QStringLiteral("dd/MM/yyyy")), QTime(0, 0))},
                                   {"DATA_FINAL", QDateTime(QDate::fromString(QString::fromLatin1(ate), QStringLiteral("dd/MM/yyyy")), QTime(0, 0))},
                                   {"EMPRESA", empresa},
                                   {"LOCAL", 1},
                                   {"TIPO_BAIXA", tipo}})
                                 .result.rows)
            out << r.at(0).toString();
        return out;
    };
    const QString f1 = hostScalar(QStringLiteral("SELECT SEQUENCIAL_RECEBIMENTO_FATURA FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 1")).toString();
    const QString f7 = hostScalar(QStringLiteral("SELECT SEQUENCIAL_RECEBIMENTO_FATURA FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7")).toString();
    EXPECT_EQ(lista(0, "01/12/2026", "31/12/2026", 0),
              (QStringList{QStringLiteral("01/12 T I T T1 A VISTA 100 %1/1/0 = 650 4").arg(f1), QStringLiteral("01/12 T I T T7 A VISTA 50 %1/7/0 = 650 4").arg(f7),
                           QStringLiteral("02/12 DEP 777 DEPOSITO 300 0/0/70 = 650 4"),
                           QStringLiteral("03/12 CONV. 9 CONVERSÃO DE TÍTULOS 200 9/0/0 = 650 4")}));
    EXPECT_EQ(lista(1, "01/12/2026", "31/12/2026", 0).size(), 3);
    EXPECT_EQ(lista(0, "01/12/2026", "31/12/2026", 5), (QStringList{QStringLiteral("02/12 DEP 777 DEPOSITO 300 0/0/70 = 300 1")}));
    EXPECT_EQ(lista(0, "02/12/2026", "02/12/2026", 0), (QStringList{QStringLiteral("02/12 DEP 777 DEPOSITO 300 0/0/70 = 300 1")}));
    // The titles of each settlement, with their payer, amounts and sums.
    auto titulos = [&](OrigemBaixa origem, const QVariant &chave) {
        QStringList out;
        for (const auto &r : host(sqlTitulosDaBaixa(origem), {{"CHAVE", chave}}).result.rows) {
            QStringList c;
            for (const QVariant &v : r)
                c << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            out << c.join(QLatin1Char(' '));
        }
        return out;
    };
    host(QStringLiteral("UPDATE NOVRA_FIN.RECEBIMENTO_TITULO SET ACRESCIMO1 = 2, ACRESCIMO2 = 1, DESCONTO2 = 0.5 WHERE SEQUENCIAL_TITULO_RECEBER = 3"));
    EXPECT_EQ(titulos(OrigemBaixa::Movimento, 70), (QStringList{QStringLiteral("DUP T2 2 70 20 CARNES BOI LTDA 150 0 0 150"),
                                                                 QStringLiteral("DUP T3 3 70 20 CARNES BOI LTDA 150 3 0.5 150")}));
    EXPECT_EQ(titulos(OrigemBaixa::Fatura, f1), (QStringList{QStringLiteral("DUP T1 1 20 CARNES BOI LTDA 100 0 0 100")}));
    EXPECT_EQ(titulos(OrigemBaixa::Conversao, 9), (QStringList{QStringLiteral("DUP T4 4 20 CARNES BOI LTDA 200 0 0 200")}));
    EXPECT_FALSE(sqlTitulosDaBaixa(OrigemBaixa::Cheque).isEmpty());
    // A kind the user may not use is not listed.
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (3, 'OUTRO')"));
    EXPECT_EQ(lista(0, "01/12/2026", "31/12/2026", 0).size(), 2);
}

// The promissory notes of a conversion's new titles: key 0 holds exactly them when the report runs.
TEST_F(Baixa, PromissoryNotesGetTheConversionsNewTitlesUnderKeyZero)
{
    host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 999)"));
    for (const char *sql : {"INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM) VALUES (1, 9, 4)",
                            "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) VALUES (2, 9, 15)",
                            "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) VALUES (3, 9, 12)",
                            "INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) VALUES (4, 8, 30)"})
        host(QString::fromUtf8(sql));
    EXPECT_EQ(titulosDestinoConversao(9), (QList<qint64>{15, 12}));
    QString naImpressao;
    modal->expect([&](TForm *form) {
        EXPECT_NE(qobject_cast<TF_Preview *>(form), nullptr);
        naImpressao = hostList(QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"));
        return mrCancel;
    });
    imprimeNotasPromissorias(titulosDestinoConversao(9));
    EXPECT_EQ(modal->shown, QStringList{QStringLiteral("TF_Preview")});
    EXPECT_EQ(naImpressao, QStringLiteral("12,15"));
}

}  // namespace
