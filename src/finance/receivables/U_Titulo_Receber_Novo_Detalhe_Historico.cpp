// The receivable title editor's history tabs: the receipts with their totals by currency, the
// negotiation batch, the conversions, the agents' commissions and the cancelled settlements.
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "framework/C_EntryGrid.h"
#include "module/U_NOVRA.h"

#include <QGridLayout>
#include <QVBoxLayout>

using namespace detalhe_receber;

namespace {

// The configuration's currencies, joined to every source of the receipt queries.
const char *const kMoedas =
    "(SELECT NVL(MAX(CONTA_MOEDA_INTERNACIONAL), 0) CMI, MAX(MOEDA_NACIONAL) MN, MAX(MOEDA_ESTRANGEIRA1) ME1, MAX(MOEDA_ESTRANGEIRA2) ME2\n"
    "   FROM NOVRA.CONFIG_NOVRA) CFG";

// Joins four sources into one list: bank receipts, invoice receipts, cheques and the title's own
// settlement. The first SELECT names the columns and the others match them by position, so a new
// column must go into all four at the same place, and into the grid's list in criaHistorico if it
// is to be shown.
QString sqlBaixa()
{
    // The text uses %1 three times and one arg call replaces them all. The block aggregates
    // without GROUP BY, so it yields exactly one row even over an empty table, and the CROSS JOIN
    // neither drops nor repeats receipts.
    const QString moedas = QString::fromLatin1(kMoedas);
    // The own-settlement source appears only when none of the three receipt tables has a row for
    // the title, which prevents showing the same settlement twice; receipts still waiting for
    // approval are not part of that test. In the invoice source the symbol comes from the title's
    // currency: the second foreign currency is tested first, then the first, and any other or null
    // currency takes the national symbol.
    return QStringLiteral(
               "SELECT /*PRG #4050*/ * FROM (\n"
               // Bank receipts, with the movement's account. Each pair of sources agrees on its
               // columns' types (PostgreSQL types an empty column by its first typed neighbour).
               "SELECT R.DATA, NVL(M.DATA, R.DATA) DATA_LIQUIDACAO, R.CODIGO_TIPO_BAIXA TIPO_BAIXA, SUBSTR(TB.DESCRICAO, 1, 30) DESCRICAO_BAIXA,\n"
               "       SUBSTR(M.CODIGO_ESPECIE_MOVIMENTO, 1, 3) ESPECIE, NVL(M.DOCUMENTO, '0') DOCUMENTO, NVL(A.CODIGO_BANCO, 0) BANCO,\n"
               "       NVL(A.CODIGO_AGENCIA, '0') AGENCIA, NVL(C.NUMERO_CONTA, '0') CONTA, 'Aprovação' SITUACAO,\n"
               "       NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(R.SEQUENCIAL_TITULO_RECEBER, TB.TIPO) ID_TRANSACAO_LIQUIDACAO,\n"
               "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = NVL(R.MOEDA_RECEBIMENTO, CFG.MN)) CIFRA,\n"
               "       R.VALOR_BRUTO VALOR, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS, NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS,\n"
               "       R.VALOR_LIQUIDO, R.VALOR_COTACAO, R.USUARIO, R.DATA_CRIACAO, NULL NUMERO_COMPROVANTE_RETENCAO, NULL DATA_PAGAMENTO,\n"
               "       ' ' NUMERO_FATURA, ' ' OBSERVACAO\n"
               "  FROM NOVRA_FIN.RECEBIMENTO_TITULO R CROSS JOIN %1\n"
               "  LEFT JOIN NOVRA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
               "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
               "  LEFT JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
               "  LEFT JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
               "UNION ALL\n"
               // Invoice receipts, approved and still waiting, in the title's currency class.
               "SELECT R.DATA, NULL, R.CODIGO_TIPO_BAIXA, SUBSTR(TB.DESCRICAO, 1, 30), 'FAT', T.NUMERO_TITULO, 0, NULL, '0', R.SITUACAO,\n"
               "       NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(R.SEQUENCIAL_TITULO_RECEBER, TB.TIPO),\n"
               "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE =\n"
               "          CASE WHEN T.CODIGO_INDICE = CFG.ME2 THEN CFG.ME2 WHEN T.CODIGO_INDICE = CFG.ME1 THEN CFG.ME1 ELSE CFG.MN END),\n"
               "       R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0),\n"
               "       R.VALOR_LIQUIDO, R.VALOR_COTACAO, R.USUARIO, R.DATA_CRIACAO, R.NUMERO_COMPROVANTE_RETENCAO, R.DATA_PAGAMENTO,\n"
               "       NVL(R.NUMERO_FATURA, ' '), NVL(SUBSTR(R.OBSERVACAO, 1, 240), ' ')\n"
               "  FROM (SELECT F.SEQUENCIAL_TITULO_RECEBER, F.DATA, F.CODIGO_TIPO_BAIXA, F.VALOR_BRUTO, F.VALOR_LIQUIDO, F.ACRESCIMO1, F.ACRESCIMO2,\n"
               "               F.DESCONTO1, F.DESCONTO2, F.VALOR_COTACAO, F.USUARIO, F.DATA_CRIACAO, F.NUMERO_COMPROVANTE_RETENCAO,\n"
               "               F.DATA_PAGAMENTO, F.NUMERO_FATURA, F.OBSERVACAO, 'Aprovação' SITUACAO\n"
               "          FROM NOVRA_FIN.RECEBIMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
               "        UNION ALL\n"
               "        SELECT W.SEQUENCIAL_TITULO_RECEBER, W.DATA, W.CODIGO_TIPO_BAIXA, W.VALOR_BRUTO, W.VALOR_LIQUIDO, W.ACRESCIMO1, W.ACRESCIMO2,\n"
               "               W.DESCONTO1, W.DESCONTO2, W.VALOR_COTACAO, W.USUARIO, W.DATA_CRIACAO, W.NUMERO_COMPROVANTE_RETENCAO,\n"
               "               W.DATA_PAGAMENTO, W.NUMERO_FATURA, W.OBSERVACAO, 'Aguardando Aprovação'\n"
               "          FROM NOVRA_GER.RECEBIMENTO_FATURA_WF W WHERE W.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND W.SITUACAO = 'P') R\n"
               "  CROSS JOIN %1\n"
               "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               "UNION ALL\n"
               // Cheque receipts, one row per cheque.
               "SELECT R.DATA, NULL, R.CODIGO_TIPO_BAIXA, SUBSTR(TB.DESCRICAO, 1, 30), 'PRE', TO_CHAR(CP.NUMERO_CHEQUE), NVL(CP.CODIGO_BANCO, 0),\n"
               "       A.CODIGO_AGENCIA, CP.NUMERO_CONTA, 'Aprovação',\n"
               "       NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(R.SEQUENCIAL_TITULO_RECEBER, TB.TIPO),\n"
               "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = NVL(R.MOEDA_RECEBIMENTO, CFG.MN)),\n"
               "       R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0),\n"
               "       R.VALOR_LIQUIDO, R.VALOR_COTACAO, R.USUARIO, R.DATA_CRIACAO, NULL, NULL, ' ', ' '\n"
               "  FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE R CROSS JOIN %1\n"
               "  JOIN NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE\n"
               "  LEFT JOIN NOVRA_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE\n"
               "  LEFT JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CP.SEQUENCIAL_AGENCIA\n"
               "  LEFT JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
               "UNION ALL\n"
               // A title settled without any receipt row: its own settlement.
               "SELECT T.DATA_BAIXA, NULL, T.CODIGO_TIPO_BAIXA, SUBSTR(TB.DESCRICAO, 1, 30), 'BAI', T.NUMERO_TITULO, 0, NULL, '0', 'Aprovação',\n"
               "       NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, TB.TIPO),\n"
               "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = T.CODIGO_INDICE),\n"
               "       T.VALOR, 0, 0, T.VALOR_RECEBIDO, 0, T.USUARIO_BAIXA, T.DATA_CRIACAO, NULL, NULL, ' ', ' '\n"
               "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
               "  LEFT JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA\n"
               " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND T.DATA_BAIXA IS NOT NULL\n"
               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIN.RECEBIMENTO_TITULO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
               "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIN.RECEBIMENTO_FATURA X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
               ") H ORDER BY H.DATA, H.BANCO")
        .arg(moedas);
}

// The first and second foreign currencies of the title's bank receipts (by movement), beside the
// configuration's switch and currencies.
QString sqlConfigNovra()
{
    // The inner query finds the lowest bank movement whose currency is not excluded, and the outer
    // one reads the currency of that movement. With national currency 1 and movements 5, 7 and 9
    // in currencies 1, 2 and 3, the first foreign currency is 2, from movement 7. The second call
    // also excludes 2 and reaches 3, from movement 9. A receipt with a null currency is never
    // picked, as the comparison with null is not true.
    const QString primeira = QStringLiteral(
        "(SELECT MAX(R.MOEDA_RECEBIMENTO) FROM NOVRA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
        "    AND R.SEQUENCIAL_MOVIMENTO_BANCARIO = (SELECT MIN(S.SEQUENCIAL_MOVIMENTO_BANCARIO) FROM NOVRA_FIN.RECEBIMENTO_TITULO S\n"
        "          WHERE S.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND S.MOEDA_RECEBIMENTO <> NVL(%1, -1)%2))");
    // The second currency depends on the first, so the first is computed in the subquery X and the
    // second outside it, where X.MOEDA_INTERNACIONAL1 can be referenced. NVL to -1 matters when
    // there is no first currency: a comparison with null would reject every row instead of
    // excluding none.
    return QStringLiteral("SELECT /*PRG #4050*/ X.CONTA_MOEDA_INTERNACIONAL, X.MOEDA_INTERNACIONAL1, %1 MOEDA_INTERNACIONAL2,\n"
                          "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = X.MN) CIFRA_NACIONAL,\n"
                          "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = X.ME1) CIFRA_ESTRANGEIRA1,\n"
                          "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = X.ME2) CIFRA_ESTRANGEIRA2,\n"
                          "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = X.MOEDA_INTERNACIONAL1) CIFRA_INTERNACIONAL1\n"
                          "  FROM (SELECT CFG.CMI CONTA_MOEDA_INTERNACIONAL, CFG.MN, CFG.ME1, CFG.ME2, %2 MOEDA_INTERNACIONAL1 FROM %3) X")
        .arg(primeira.arg(QStringLiteral("X.MN"), QStringLiteral(" AND S.MOEDA_RECEBIMENTO <> NVL(X.MOEDA_INTERNACIONAL1, -1)")),
             primeira.arg(QStringLiteral("CFG.MN"), QString()), QString::fromLatin1(kMoedas));
}

// What was received, by currency: the national column, the first and second foreign currencies
// (the configuration's, or the ones received) and the title's own currency.
QString sqlResumo()
{
    // Tells whether the title is in one of the configured foreign currencies. A currency that is
    // not configured becomes -1. A title with a null currency makes the test unknown, so the CASE
    // expressions using it go on to their next branch and treat it as not foreign.
    const QString estrangeira = QStringLiteral("T.CODIGO_INDICE IN (NVL(CFG.ME1, -1), NVL(CFG.ME2, -1))");
    // E1 and E2 add up the configured foreign currencies, I1 and I2 the ones actually received by
    // bank. With CMI 0 and 100 received in ME1, the first foreign total is 100 from E1. If the
    // only receipt is 80 in currency 5, which is not configured, E1 is 0 and the total is 80 from
    // I1, with MOEDA1 bound to 5. For invoices, exchange movements of 100 at 5.25 and 50 at 5.30
    // give a national amount of 790.00; the zero test on the quotation avoids a division by zero.
    return QStringLiteral(
               "SELECT /*PRG #4050*/ X.CMI CONTA_MOEDA_INTERNACIONAL, SUM(X.N) VALOR_LIQUIDO_N,\n"
               "       CASE WHEN X.CMI = 0 AND SUM(X.E1) <> 0 THEN SUM(X.E1) ELSE SUM(X.I1) END VALOR_LIQUIDO_E1,\n"
               "       CASE WHEN X.CMI = 0 AND SUM(X.E2) <> 0 THEN SUM(X.E2) ELSE SUM(X.I2) END VALOR_LIQUIDO_E2,\n"
               "       SUM(X.D) VALOR_LIQUIDO_DOLAR\n"
               "  FROM (\n"
               "SELECT CFG.CMI, CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) = CFG.MN THEN R.VALOR_LIQUIDO ELSE 0 END N,\n"
               "       CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) = CFG.ME1 THEN R.VALOR_LIQUIDO ELSE 0 END E1, CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) = CFG.ME2 THEN R.VALOR_LIQUIDO ELSE 0 END E2,\n"
               "       CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) = :MOEDA1 THEN R.VALOR_LIQUIDO ELSE 0 END I1, CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) = :MOEDA2 THEN R.VALOR_LIQUIDO ELSE 0 END I2,\n"
               "       CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) = CFG.MN THEN R.VALOR_LIQUIDO ELSE 0 END D\n"
               "  FROM NOVRA_FIN.RECEBIMENTO_TITULO R CROSS JOIN %1\n"
               " WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
               "UNION ALL\n"
               "SELECT CFG.CMI, CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) IN (NVL(CFG.ME1, -1), NVL(CFG.ME2, -1)) THEN 0 ELSE R.VALOR_LIQUIDO END,\n"
               "       CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) = CFG.ME1 THEN R.VALOR_LIQUIDO ELSE 0 END, CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) = CFG.ME2 THEN R.VALOR_LIQUIDO ELSE 0 END, 0, 0,\n"
               "       CASE WHEN NVL(R.MOEDA_RECEBIMENTO, CFG.MN) IN (NVL(CFG.ME1, -1), NVL(CFG.ME2, -1)) THEN 0 ELSE R.VALOR_LIQUIDO END\n"
               "  FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE R CROSS JOIN %1\n"
               " WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
               "UNION ALL\n"
               // Invoice receipts: with exchange movements the national amount is what they converted.
               "SELECT CFG.CMI,\n"
               "       CASE WHEN MV.RECEBIMENTO IS NOT NULL AND NVL(T.CODIGO_INDICE, -1) <> NVL(CFG.MN, -1) THEN MV.CONVERTIDO\n"
               "            WHEN %2 THEN 0 ELSE R.VALOR_LIQUIDO END,\n"
               "       CASE WHEN T.CODIGO_INDICE = CFG.ME1 THEN R.VALOR_LIQUIDO ELSE 0 END, CASE WHEN T.CODIGO_INDICE = CFG.ME2 THEN R.VALOR_LIQUIDO ELSE 0 END,\n"
               "       0, 0,\n"
               "       CASE WHEN %2 THEN 0 WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN R.VALOR_LIQUIDO\n"
               "            WHEN MV.RECEBIMENTO IS NOT NULL THEN MV.VALOR\n"
               "            WHEN NVL(R.VALOR_COTACAO, 0) = 0 THEN 0 ELSE R.VALOR_LIQUIDO / R.VALOR_COTACAO END\n"
               "  FROM NOVRA_FIN.RECEBIMENTO_FATURA R CROSS JOIN %1\n"
               "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN (SELECT SEQUENCIAL_RECEBIMENTO_FATURA RECEBIMENTO, SUM(VALOR) VALOR, ROUND(SUM(VALOR * TAXA_CONVERSAO), 2) CONVERTIDO\n"
               "               FROM NOVRA_FIN.MOVIMENTO_CONTRATO_CAMBIO GROUP BY SEQUENCIAL_RECEBIMENTO_FATURA) MV\n"
               "    ON MV.RECEBIMENTO = R.SEQUENCIAL_RECEBIMENTO_FATURA\n"
               " WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
               ") X GROUP BY X.CMI")
        .arg(QString::fromLatin1(kMoedas), estrangeira);
}

}  // namespace

// Creates the history tabs with their queries, data sources and controls. It must run before
// AbreHistorico, AbreConversao and AbreComissao, which fill these queries by key and use the
// labels and panels assigned here. Each tab is built in its own block, so the short local names
// can be reused.
void TF_Titulo_Receber_Novo_Detalhe::criaHistorico()
{
    auto nomeia = [](QWidget *w, const char *nome) { w->setObjectName(QString::fromLatin1(nome)); };
    // The data source is created with the form as its parent and therefore lives as long as the
    // form.
    auto fonteDe = [this](TQuery *q) {
        auto *d = new TDataSource(this);
        d->SetDataSet(q);
        return d;
    };
    // Grids made here are read-only, because they show history that is not edited from these tabs.
    auto grade = [&](QWidget *pai, const char *nome, TDataSource *d) {
        auto *g = new TDBGrid(pai);
        nomeia(g, nome);
        g->SetDataSource(d);
        g->SetReadOnly(true);
        return g;
    };
    // FindField lets a column missing from the query be skipped, where FieldByName would raise an
    // error. The AfterOpen handlers capture this lambda by copy, since they run long after
    // criaHistorico has returned and its locals are gone.
    auto formato = [](TQuery *q, std::initializer_list<const char *> campos, const char *f) {
        for (const char *c : campos)
            if (TField *x = q->FindField(QString::fromLatin1(c)))
                x->DisplayFormat = QString::fromLatin1(f);
    };

    // Receipt history.
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("Histórico Recebimento"));
    nomeia(TabSheet2, "TabSheet2");
    Q_Baixa = NovaQuery(this, QStringLiteral("Q_Baixa"), sqlBaixa());
    DS_Baixa = fonteDe(Q_Baixa);
    // The display format is applied after each opening, because fields that a query creates by
    // itself do not exist before it is opened. The cast holds because this handler is attached to
    // a TQuery. A value of 1234.5 is shown with a thousands separator and two decimals.
    Q_Baixa->AfterOpen = [formato](TDataSet *ds) {
        formato(static_cast<TQuery *>(ds), {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"}, "##,###,##0.00");
    };
    // This query gets no data source: AbreHistorico reads its two received currencies and passes
    // them to Q_Resumo.
    Q_ConfigNovra = NovaQuery(this, QStringLiteral("Q_ConfigNovra"), sqlConfigNovra());
    // The result is grouped by the configuration's switch, so a title without any receipt gives no
    // row at all, not a row of zeros, and the texts bound to it have nothing to show.
    Q_Resumo = NovaQuery(this, QStringLiteral("Q_Resumo"), sqlResumo());
    DS_Resumo = fonteDe(Q_Resumo);
    Q_Resumo->AfterOpen = [formato](TDataSet *ds) {
        formato(static_cast<TQuery *>(ds), {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"}, ",0.00");
    };
    {
        auto *g = new QVBoxLayout(TabSheet2);
        grdBaixa = grade(TabSheet2, "DBGrid1", DS_Baixa);
        // The first item of each pair must be an alias from the first SELECT of sqlBaixa; the
        // order here is the order on screen.
        const std::pair<const char *, const char *> colunas[] = {
            {"DATA", "Recebimento"}, {"DATA_LIQUIDACAO", "Crédito Conta"}, {"TIPO_BAIXA", "Tipo Baixa"}, {"DESCRICAO_BAIXA", "Descrição"},
            {"ESPECIE", "Espécie"}, {"DOCUMENTO", "Documento"}, {"BANCO", "Banco"}, {"AGENCIA", "Agência"}, {"CONTA", "Conta"},
            {"SITUACAO", "Situação"}, {"ID_TRANSACAO_LIQUIDACAO", "Código Transação"}, {"CIFRA", "Moeda"}, {"VALOR", "Valor"},
            {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"}, {"VALOR_LIQUIDO", "Valor Líquido"}, {"VALOR_COTACAO", "Cotação"},
            {"USUARIO", "Usuário"}, {"DATA_CRIACAO", "Data Criação"}, {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção"},
            {"DATA_PAGAMENTO", "Data Pagto"}, {"NUMERO_FATURA", "Fatura"}, {"OBSERVACAO", "Observação"}};
        // Field names are plain ASCII, but the titles carry accents and are stored as UTF-8, hence
        // the different conversions. Reading "Descrição" as Latin-1 would garble it.
        for (const auto &[c, t] : colunas)
            grdBaixa->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t), 90);
        grdBaixa->OnTitleClick = [this](QObject *, int coluna) { OrdenaGridMarcador(grdBaixa, coluna); };
        g->addWidget(grdBaixa, 1);
        // The totals received by currency.
        auto *resumo = new TPanel(TabSheet2);
        nomeia(resumo, "Panel4");
        auto *r = new QGridLayout(resumo);
        // The lambda captures by reference and is called only while the panel is being built, so
        // its references do not outlive this block.
        auto texto = [&](const char *nome, const char *coluna, TDataSource *d) {
            auto *t = new TDBText(resumo);
            nomeia(t, nome);
            t->SetDataSource(d);
            t->SetDataField(QString::fromLatin1(coluna));
            return t;
        };
        LbNacional = new TLabel(resumo, QStringLiteral("Liquidado"));
        nomeia(LbNacional, "LbNacional");
        LbEstrangeira1 = new TLabel(resumo, QStringLiteral("Liquidado"));
        nomeia(LbEstrangeira1, "LbEstrangeira1");
        LbEstrangeira2 = new TLabel(resumo, QStringLiteral("Liquidado"));
        nomeia(LbEstrangeira2, "LbEstrangeira2");
        r->addWidget(LbNacional, 0, 0);
        r->addWidget(texto("DBText20", "VALOR_LIQUIDO_N", DS_Resumo), 0, 1);
        r->addWidget(LbEstrangeira1, 1, 0);
        r->addWidget(texto("DBText29", "VALOR_LIQUIDO_E1", DS_Resumo), 1, 1);
        r->addWidget(LbEstrangeira2, 2, 0);
        r->addWidget(texto("DBText30", "VALOR_LIQUIDO_E2", DS_Resumo), 2, 1);
        r->addWidget(new TLabel(resumo, QStringLiteral("Liquidado Moeda Título")), 0, 2);
        r->addWidget(texto("DBText34", "VALOR_LIQUIDO_DOLAR", DS_Resumo), 0, 3);
        g->addWidget(resumo);
    }

    // Negotiation batch.
    TabSheet4 = new TTabSheet(PageControl1, QStringLiteral("Negociação"));
    nomeia(TabSheet4, "TabSheet4");
    // The batch is shown only if the title belongs to it and has a current portfolio, as those are
    // inner joins; bank, account, product and factoring may be missing. QUANTIDADE_TITULOS counts
    // all titles of the batch, not just this one. The CASE expressions return null when there is
    // no agency or product, which avoids a label with nothing after it, and NVL on the account
    // name keeps a null name from blanking the whole text on databases where joining with null
    // gives null.
    Q_Bordero = NovaQuery(this, QStringLiteral("Q_Bordero"), QStringLiteral(
        "SELECT /*PRG #4050*/ B.SEQUENCIAL_BORDERO, B.DATA, CA.CODIGO_CARTEIRA, CR.DESCRICAO DESCRICAO_CARTEIRA,\n"
        "       (SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER X WHERE X.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO) QUANTIDADE_TITULOS,\n"
        "       B.CODIGO_FACTORING, FA.RAZAO_SOCIAL RAZAO_SOCIAL_FACTORING, B.TAXA, B.CUSTO_REGISTRO, B.CODIGO_BANCO, BA.NOME NOME_BANCO,\n"
        "       CASE WHEN AG.SEQUENCIAL_AGENCIA IS NULL THEN NULL ELSE 'Agência: ' || AG.CODIGO_AGENCIA || ' ' || NVL(CC.NOME, ' ') END CONTA_CORRENTE,\n"
        "       CASE WHEN PF.ID_PRODUTO_FINANCEIRO IS NULL THEN NULL ELSE PF.ID_PRODUTO_FINANCEIRO || ' - ' || PF.DESCRICAO END PRODUTO_FINANCEIRO,\n"
        "       NVL(B.VALOR, 0) VALOR_BRUTO, 0 VALOR_TAXA_BANCO, NVL(B.VALOR_JUROS, 0) VALOR_JUROS, NVL(B.VALOR_TARIFA, 0) VALOR_TARIFA,\n"
        "       NVL(B.VALOR_RECOMPRA, 0) VALOR_RECOMPRA, NVL(B.VALOR_OUTRAS_TAXAS, 0) VALOR_OUTRAS_TAXAS, NVL(B.VALOR_LIQUIDO, 0) VALOR_LIQUIDO,\n"
        "       B.CODIGO_EMPRESA_COLIGADA\n"
        "  FROM NOVRA_FIN.BORDERO B\n"
        "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO AND T.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
        "  JOIN NOVRA_FIN.CARTEIRA_ATUAL CA ON CA.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN NOVRA_FIN.CARTEIRA CR ON CR.CODIGO_CARTEIRA = CA.CODIGO_CARTEIRA\n"
        "  LEFT JOIN NOVRA_FIN.BANCO BA ON BA.CODIGO_BANCO = B.CODIGO_BANCO\n"
        "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN NOVRA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "  LEFT JOIN NOVRA_FIN.PRODUTO_FINANCEIRO PF ON PF.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO\n"
        "  LEFT JOIN NOVRA_FIN.FACTORING FA ON FA.CODIGO_FACTORING = B.CODIGO_FACTORING\n"
        " WHERE B.SEQUENCIAL_BORDERO = :SEQUENCIAL"));
    DS_Bordero = fonteDe(Q_Bordero);
    // Besides formatting the amounts, the handler has to set the bank and factoring marks, which
    // are not bound to a field.
    Q_Bordero->AfterOpen = [this](TDataSet *) { Q_BorderoAfterOpen(); };
    {
        auto *g = new QGridLayout(TabSheet4);
        int l = 0;
        // Puts a label and its bound text on the current row, at col and col + 1. The row counter
        // l is captured by reference, so two calls before ++l share a row: "Borderô" takes columns
        // 0 and 1 and "Banco" columns 2 and 3 of row 0. A new line in the middle needs its own
        // ++l, or it lands on top of its neighbour.
        auto linha = [&](const QString &rotulo, const char *nome, const char *coluna, int col = 0) {
            auto *t = new TDBText(TabSheet4);
            nomeia(t, nome);
            t->SetDataSource(DS_Bordero);
            t->SetDataField(QString::fromLatin1(coluna));
            g->addWidget(new TLabel(TabSheet4, rotulo), l, col);
            g->addWidget(t, l, col + 1);
            return t;
        };
        DBTextBordero = linha(QStringLiteral("Borderô"), "DBTextBordero", "SEQUENCIAL_BORDERO");
        linha(QStringLiteral("Banco"), "DBTextBorderoBanco", "CODIGO_BANCO", 2);
        g->addWidget(new TDBText(TabSheet4), l, 4);
        ++l;
        DBTextBorderoData = linha(QStringLiteral("Data"), "DBTextBorderoData", "DATA");
        linha(QStringLiteral("Nome Banco"), "DBTextBorderoNomeBanco", "NOME_BANCO", 2);
        ++l;
        linha(QStringLiteral("Carteira"), "DBTextCarteira", "CODIGO_CARTEIRA");
        linha(QStringLiteral("Conta Corrente"), "DBTextBorderoConta", "CONTA_CORRENTE", 2);
        ++l;
        linha(QStringLiteral("Descrição Carteira"), "DBTextDescricaoCarteira", "DESCRICAO_CARTEIRA");
        linha(QStringLiteral("Produto Financeiro"), "DBTextProduto", "PRODUTO_FINANCEIRO", 2);
        ++l;
        linha(QStringLiteral("Quantidade Títulos"), "DBTextQuantidade", "QUANTIDADE_TITULOS");
        DBTextBorderoValor = linha(QStringLiteral("Valor Bruto"), "DBTextBorderoValor", "VALOR_BRUTO", 2);
        ++l;
        linha(QStringLiteral("Factoring"), "DBTextFactoring", "CODIGO_FACTORING");
        linha(QStringLiteral("Taxa"), "DBTextTaxaBanco", "VALOR_TAXA_BANCO", 2);
        ++l;
        linha(QStringLiteral("Razão Social"), "DBTextRazaoFactoring", "RAZAO_SOCIAL_FACTORING");
        linha(QStringLiteral("Juros"), "DBTextJuros", "VALOR_JUROS", 2);
        ++l;
        linha(QStringLiteral("Taxa"), "DBTextTaxa", "TAXA");
        linha(QStringLiteral("Tarifa"), "DBTextTarifa", "VALOR_TARIFA", 2);
        ++l;
        linha(QStringLiteral("Custo Registro"), "DBTextCustoRegistro", "CUSTO_REGISTRO");
        linha(QStringLiteral("Recompra"), "DBTextRecompra", "VALOR_RECOMPRA", 2);
        ++l;
        rbBanco = new TRadioButton(TabSheet4, QStringLiteral("Banco"));
        nomeia(rbBanco, "rbBanco");
        rbFactoring = new TRadioButton(TabSheet4, QStringLiteral("Factoring"));
        nomeia(rbFactoring, "rbFactoring");
        // In Qt a checked button of an exclusive group cannot be unchecked on its own. Left
        // exclusive, the mark of the previous batch would stay on when Q_BorderoAfterOpen clears
        // both.
        for (TRadioButton *b : {rbBanco, rbFactoring}) {
            // Marks of what the batch is; neither may be set.
            b->setAutoExclusive(false);
            // The user cannot click them; the marks change only through code.
            b->setEnabled(false);
        }
        g->addWidget(rbBanco, l, 0);
        g->addWidget(rbFactoring, l, 1);
        linha(QStringLiteral("Outras Taxas"), "DBTextOutrasTaxas", "VALOR_OUTRAS_TAXAS", 2);
        ++l;
        linha(QStringLiteral("Valor Líquido"), "DBTextBorderoLiquido", "VALOR_LIQUIDO", 2);
        ++l;
        dbckbTitRetornaCartCobranca = new TDBCheckBox(TabSheet4, QStringLiteral("Título retornado para a Carteira de Cobrança"));
        nomeia(dbckbTitRetornaCartCobranca, "dbckbTitRetornaCartCobranca");
        dbckbTitRetornaCartCobranca->setEnabled(false);
        g->addWidget(dbckbTitRetornaCartCobranca, l, 0, 1, 4);
    }

    // Conversions the title is part of.
    TabConversao = new TTabSheet(PageControl1, QStringLiteral("Conversão"));
    nomeia(TabConversao, "TabConversao");
    // The title may be on either side of a conversion, and several items of one conversion may
    // mention it, hence DISTINCT. The ascending order matters: AbreConversao keeps the last number
    // read, which is therefore the highest.
    Q_Conversao = NovaQuery(this, QStringLiteral("Q_Conversao"), QStringLiteral(
        "SELECT /*PRG #4050*/ DISTINCT I.SEQUENCIAL_CONVERSAO FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem OR I.SEQUENCIAL_TITULO_DESTINO = :p_sequencial_titulo_origem\n"
        " ORDER BY I.SEQUENCIAL_CONVERSAO"));
    // Takes no parameter. The conversion numbers come from the rows with key 50 in CLAUSULA_IN, so
    // AbreConversao must write them before opening this query, and the 50 here must stay equal to
    // the one used there.
    Q_Origem = NovaQuery(this, QStringLiteral("Q_Origem"), QStringLiteral(
        "SELECT /*PRG #4050*/ T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.CODIGO_INDICE, E.CODIGO_ESPECIE, T.NUMERO_TITULO,\n"
        "       T.DATA_VENCIMENTO, T.VALOR\n"
        "  FROM NOVRA_FIN.TITULO_RECEBER T LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_ORIGEM FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        "                                        WHERE I.SEQUENCIAL_CONVERSAO IN (SELECT C.NUMERO FROM NOVRA.CLAUSULA_IN C WHERE C.CHAVE = 50))\n"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    // Unlike the origin query, this one reads the titles of a single conversion, received as a
    // parameter.
    Q_Destino = NovaQuery(this, QStringLiteral("Q_Destino"), QStringLiteral(
        "SELECT /*PRG #4050*/ V.CODIGO_EMPRESA_LOCAL, V.CODIGO_EMPRESA, V.SEQUENCIAL_TITULO_RECEBER CHAVE, V.CODIGO_INDICE, V.CODIGO_ESPECIE,\n"
        "       V.NUMERO_TITULO, V.DATA_VENCIMENTO, V.VALOR\n"
        "  FROM NOVRA_FIN.V_TITULO_RECEBER V\n"
        " WHERE V.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_DESTINO FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        "                                        WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO)\n"
        " ORDER BY V.SEQUENCIAL_TITULO_RECEBER"));
    DS_Origem = fonteDe(Q_Origem);
    DS_Destino = fonteDe(Q_Destino);
    Q_Origem->AfterOpen = [formato](TDataSet *ds) { formato(static_cast<TQuery *>(ds), {"VALOR"}, ",0.00"); };
    Q_Destino->AfterOpen = [formato](TDataSet *ds) { formato(static_cast<TQuery *>(ds), {"VALOR"}, ",0.00"); };
    {
        auto *g = new QVBoxLayout(TabConversao);
        g->addWidget(new TLabel(TabConversao, QStringLiteral("Origem")));
        grdOrigem = grade(TabConversao, "grdOrigem", DS_Origem);
        g->addWidget(grdOrigem, 1);
        // The total under each grid is a plain label, so it does not follow the query by itself;
        // AbreConversao recalculates it after opening.
        lbTotalOrigem = new TLabel(TabConversao);
        nomeia(lbTotalOrigem, "lbTotalOrigem");
        g->addWidget(lbTotalOrigem, 0, Qt::AlignRight);
        g->addWidget(new TLabel(TabConversao, QStringLiteral("Destino")));
        grdDestino = grade(TabConversao, "grdDestino", DS_Destino);
        g->addWidget(grdDestino, 1);
        lbTotalDestino = new TLabel(TabConversao);
        nomeia(lbTotalDestino, "lbTotalDestino");
        g->addWidget(lbTotalDestino, 0, Qt::AlignRight);
        // Both grids share this list, so each of these aliases must exist in Q_Origem and in
        // Q_Destino.
        const std::pair<const char *, const char *> origem[] = {{"CODIGO_EMPRESA", "Empresa"}, {"CHAVE", "Chave"},   {"CODIGO_INDICE", "Índice"},
                                                                {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número Título"},
                                                                {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}};
        for (const auto &[c, t] : origem)
            grdOrigem->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t), 90);
        // Added before the shared columns so that it comes first; only Q_Destino has this field.
        grdDestino->AddColumn(QStringLiteral("CODIGO_EMPRESA_LOCAL"), QStringLiteral("Local"), 60);
        for (const auto &[c, t] : origem)
            grdDestino->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t), 90);
    }

    // Agents' commissions and the titles a conversion moved them to.
    TabSheet8 = new TTabSheet(PageControl1, QStringLiteral("Comissão"));
    nomeia(TabSheet8, "TabSheet8");
    // The left joins keep a commission line that has no agent, type or instruction. The 'D' test
    // sits in the join condition because in the WHERE clause it would drop every other kind of
    // line. MAX returns a single instruction, so a title with several does not repeat its
    // commission; with no match it returns null and the instruction columns stay empty. Inside the
    // second EXISTS, R means the return's instruction and hides the outer R of the agent.
    Q_Comissao = NovaQuery(this, QStringLiteral("Q_Comissao"), QStringLiteral(
        "SELECT /*PRG #4050*/ V.*, R.RAZAO_SOCIAL, R.ID_TIPO_COMISSAO, TC.DESCRICAO DESCRICAO_TIPO_COMISSAO,\n"
        "       IT.CODIGO_INSTRUCAO_COBRANCA, IC.DESCRICAO DESCRICAO_INSTRUCAO\n"
        "  FROM NOVRA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE V\n"
        "  LEFT JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = V.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN NOVRA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
        // A commission taken back ("D") by a return of its order: the instruction the return
        // gave this title (the latest, when it gave several). A financial return marks its
        // instructions with its bulletin; the goods-return wizard ties them to its return instead.
        "  LEFT JOIN NOVRA_FIN.INSTRUCAO_TITULO IT ON V.TIPO_LIBERACAO = 'D' AND IT.SEQUENCIAL_INSTRUCAO_RECEBER = (\n"
        "       SELECT MAX(X.SEQUENCIAL_INSTRUCAO_RECEBER) FROM NOVRA_FIN.INSTRUCAO_TITULO X\n"
        "        WHERE X.SEQUENCIAL_TITULO_RECEBER = V.SEQUENCIAL_TITULO_RECEBER\n"
        "          AND (EXISTS (SELECT 1 FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "                        WHERE B.ID_BOLETIM_OCORRENCIA_DEV = X.ID_BOLETIM_OCORRENCIA_DEV AND B.SEQUENCIAL_PEDIDO = V.SEQUENCIAL_PEDIDO)\n"
        "               OR EXISTS (SELECT 1 FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO R\n"
        "                            JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO D ON D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO\n"
        "                           WHERE R.SEQUENCIAL_INSTRUCAO_RECEBER = X.SEQUENCIAL_INSTRUCAO_RECEBER\n"
        "                             AND D.SEQUENCIAL_PEDIDO = V.SEQUENCIAL_PEDIDO)))\n"
        "  LEFT JOIN NOVRA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
        " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY V.ID_CONTA_CORRENTE_AGENTE"));
    DS_Comissao = fonteDe(Q_Comissao);
    Q_Comissao->AfterOpen = [formato](TDataSet *ds) { formato(static_cast<TQuery *>(ds), {"VALOR_BASE", "VALOR"}, ",0.00"); };
    // Starts from the conversions in which this title was an origin and lists their destination
    // titles, leaving out the title itself. The title must have been settled with a type whose
    // GERAR_ESTORNO_COMISSAO is 2; without a settlement type the inner join gives no row. DISTINCT
    // is needed because a conversion may repeat a destination in several items. AbreComissao reads
    // the two columns by position, so their order must be kept.
    Q_Comissao_Transferida = NovaQuery(this, QStringLiteral("Q_Comissao_Transferida"), QStringLiteral(
        "SELECT /*PRG #4050*/ DISTINCT D.NUMERO_TITULO, D.SEQUENCIAL_TITULO_RECEBER\n"
        "  FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER O\n"
        "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_ORIGEM\n"
        "  JOIN NOVRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA\n"
        "  JOIN NOVRA_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO\n"
        "  JOIN NOVRA_FIN.TITULO_RECEBER D ON D.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO\n"
        " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem AND TB.GERAR_ESTORNO_COMISSAO = 2\n"
        "   AND D.SEQUENCIAL_TITULO_RECEBER <> :p_sequencial_titulo_origem\n"
        " ORDER BY D.SEQUENCIAL_TITULO_RECEBER"));
    {
        auto *g = new QVBoxLayout(TabSheet8);
        Pnl_ComissaoConversao = new TPanel(TabSheet8);
        nomeia(Pnl_ComissaoConversao, "Pnl_ComissaoConversao");
        auto *p = new QVBoxLayout(Pnl_ComissaoConversao);
        p->addWidget(new TLabel(Pnl_ComissaoConversao, QStringLiteral("Comissão transferida para o(s) Título(s)")));
        Lbl_TituloConversao = new TLabel(Pnl_ComissaoConversao);
        nomeia(Lbl_TituloConversao, "Lbl_TituloConversao");
        p->addWidget(Lbl_TituloConversao);
        // The panel starts collapsed, and AbreComissao gives it height only when there are titles
        // to list.
        Pnl_ComissaoConversao->setFixedHeight(0);
        g->addWidget(Pnl_ComissaoConversao);
        grdComissao = grade(TabSheet8, "grdComissao", DS_Comissao);
        // Apart from the agent, commission type and instruction columns joined in Q_Comissao,
        // these names come from the view through V.*, so renaming a column there affects this
        // list.
        const std::pair<const char *, const char *> colunas[] = {
            {"ID_CONTA_CORRENTE_AGENTE", "Conta Corrente Agente"}, {"CODIGO_EMPRESA", "Empresa"}, {"DATA_CRIACAO", "Criação"},
            {"DATA_LIBERACAO", "Liberação"}, {"STATUS", "Status"}, {"CODIGO_REPRESENTANTE", "Agente"}, {"RAZAO_SOCIAL", "Razão Social"},
            {"SEQUENCIAL_ESPECIE_COMISSAO", "Cód. Especie Comissão"}, {"DESCRICAO_ESPECIE_COMISSAO", "Descrição Espec. Comissão"},
            {"DOCUMENTO", "Documento"}, {"VALOR_BASE", "Valor Base"}, {"ALIQUOTA_COMISSAO", "Aliquota"}, {"VALOR", "Comissão"},
            {"ID_TIPO_COMISSAO", "Tipo Comissão"}, {"DESCRICAO_TIPO_COMISSAO", "Descrição Tipo Comissão"}, {"OPERACAO", "Operação"},
            {"SEQUENCIAL_PEDIDO", "Pedido"}, {"CODIGO_INSTRUCAO_COBRANCA", "Cód. Instrução"}, {"DESCRICAO_INSTRUCAO", "Descrição Instrução"},
            {"SEQUENCIAL_TITULO_LIBERACAO", "Titulo Pagar"}, {"DATA_EMISSAO_TITULO_PAGAR", "Emissão Titulo Pagar"},
            {"DATA_VENCIMENTO_TITULO_PAGAR", "Vencimento Titulo Pagar"}};
        for (const auto &[c, t] : colunas)
            grdComissao->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t), 90);
        g->addWidget(grdComissao, 1);
    }

    // Settlements reversed.
    TabCancelamento = new TTabSheet(PageControl1, QStringLiteral("Hist. Cancelamento Baixa"));
    nomeia(TabCancelamento, "TabCancelamento");
    // The identifier in the ordering breaks ties, giving reversals with the same cancellation date
    // a stable sequence.
    Q_HistCancelamentoBaixa = NovaQuery(this, QStringLiteral("Q_HistCancelamentoBaixa"), QStringLiteral(
        "SELECT /*PRG #4050*/ SEQUENCIAL_TITULO_RECEBER, DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR FROM NOVRA_FIN.V_CANCELAMENTO_TIT_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY DATA_CANCELAMENTO, ID_RECEBIMENTO_CANCELADO"));
    DS_HistCancelamentoBaixa = fonteDe(Q_HistCancelamentoBaixa);
    Q_HistCancelamentoBaixa->AfterOpen = [formato](TDataSet *ds) { formato(static_cast<TQuery *>(ds), {"VALOR"}, ",0.00"); };
    {
        auto *g = new QVBoxLayout(TabCancelamento);
        grdCancelamento = grade(TabCancelamento, "grdCancelamento", DS_HistCancelamentoBaixa);
        grdCancelamento->AddColumn(QStringLiteral("DATA_CANCELAMENTO"), QStringLiteral("Cancelamento"), 110);
        grdCancelamento->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90);
        grdCancelamento->AddColumn(QStringLiteral("DATA_BAIXA"), QStringLiteral("Baixa"), 90);
        grdCancelamento->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
        g->addWidget(grdCancelamento, 1);
    }

    // VALOR_CAMBIO is the raw value on the emission date. COTACAO_HOJE is the same value unless it
    // is null or zero, in which case the previous day's value by the database clock is used. With
    // 0 on emission and 5.20 yesterday, the results are 0 and 5.20; with 5.10 on emission, both
    // are 5.10.
    Q_Cotacao = NovaQuery(this, QStringLiteral("Q_Cotacao"), QStringLiteral(
        "SELECT /*PRG #4050*/ NOVRA_FIN.VALOR_INDICE(:INDICE, :EMISSAO) VALOR_CAMBIO,\n"
        "       DECODE(NVL(NOVRA_FIN.VALOR_INDICE(:INDICE, :EMISSAO), 0), 0, NOVRA_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE) - 1),\n"
        "              NOVRA_FIN.VALOR_INDICE(:INDICE, :EMISSAO)) COTACAO_HOJE FROM DUAL"));
    Q_Cotacao->AfterOpen = [formato](TDataSet *ds) { formato(static_cast<TQuery *>(ds), {"VALOR_CAMBIO", "COTACAO_HOJE"}, ",0.00"); };
}

// Runs after each opening of Q_Bordero, also when it returns nothing, so that marks left by an
// earlier title are cleared.
void TF_Titulo_Receber_Novo_Detalhe::Q_BorderoAfterOpen()
{
    const bool linha = Q_Bordero->Active() && !Q_Bordero->IsEmpty();
    const auto temValor = [this](const char *c) { return !Q_Bordero->FieldByName(QString::fromLatin1(c))->IsNull(); };
    // The row test comes first and short-circuits, so no field is read when there is no batch.
    const bool coligada = linha && temValor("CODIGO_EMPRESA_COLIGADA");
    const bool banco = linha && temValor("CODIGO_BANCO") && !coligada;
    rbBanco->SetChecked(banco);
    // The marks follow a priority: an affiliated company beats the bank, and the bank beats
    // factoring. A batch with both bank and factoring is marked as bank only; one with an
    // affiliated company gets neither mark, even if it has a bank.
    rbFactoring->SetChecked(linha && temValor("CODIGO_FACTORING") && !banco && !coligada);
    if (linha)
        for (const char *c : {"TAXA", "CUSTO_REGISTRO", "VALOR_BRUTO", "VALOR_TAXA_BANCO", "VALOR_JUROS", "VALOR_TARIFA", "VALOR_RECOMPRA",
                              "VALOR_OUTRAS_TAXAS", "VALOR_LIQUIDO"})
            Q_Bordero->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("##,###,##0.00");
}

// Loads the receipts, their totals and the cancelled settlements of one title. The configuration
// query has to be opened before the totals, because its result supplies two of their parameters.
void TF_Titulo_Receber_Novo_Detalhe::AbreHistorico(const QVariant &chave)
{
    reabre(Q_Baixa, {{QStringLiteral("CHAVE"), chave}});
    reabre(Q_ConfigNovra, {{QStringLiteral("CHAVE"), chave}});
    // Q_ConfigNovra gives one row for any title, so the two values can be read without testing for
    // empty. They are null when nothing was received in a foreign currency; a null matches no
    // receipt in the summary, and I1 and I2 then add up to zero.
    reabre(Q_Resumo, {{QStringLiteral("CHAVE"), chave},
                      {QStringLiteral("MOEDA1"), Q_ConfigNovra->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL1"))->Value()},
                      {QStringLiteral("MOEDA2"), Q_ConfigNovra->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL2"))->Value()}});
    reabre(Q_HistCancelamentoBaixa, {{QStringLiteral("CHAVE"), chave}});
}

// Finds the conversions the title is part of, then loads the titles they came from and went to,
// and writes both totals.
void TF_Titulo_Receber_Novo_Detalhe::AbreConversao(const QVariant &chave)
{
    reabre(Q_Conversao, {{QStringLiteral("p_sequencial_titulo_origem"), chave}});
    // The old numbers under key 50 must go first; otherwise the origins of the title shown before
    // would be mixed with this one's.
    LimpaClausulaIn(50);
    // Ends up holding the highest conversion number. For a title in conversions 7 and 9, the
    // origin grid covers both while the destination grid covers 9. Without conversions it stays an
    // empty QVariant.
    QVariant ultima;
    for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next()) {
        ultima = Q_Conversao->Fields(0)->Value();
        InsereClausulaIn(50, ultima);
    }
    // Must come after the loop, since the query reads the numbers the loop has just written. With
    // none written, the origin grid is empty.
    reabre(Q_Origem, {});
    reabre(Q_Destino, {{QStringLiteral("SEQUENCIAL_CONVERSAO"), ultima}});
    // The grids' footers: the sum of "Valor".
    auto soma = [](TQuery *q) {
        double total = 0;
        for (q->First(); !q->Eof(); q->Next())
            total += q->FieldByName(QStringLiteral("VALOR"))->AsFloat();
        // Adding up leaves the cursor at the end of a dataset the grid is showing, so it goes back
        // to the first row. An empty query gives a total of zero, formatted like any other.
        q->First();
        return FormatFloat(QStringLiteral(",0.00"), total);
    };
    lbTotalOrigem->SetCaption(soma(Q_Origem));
    lbTotalDestino->SetCaption(soma(Q_Destino));
}

// Loads the title's commissions and, when a conversion moved them, lists the receiving titles in
// the panel above the grid, one per line.
void TF_Titulo_Receber_Novo_Detalhe::AbreComissao(const QVariant &chave)
{
    reabre(Q_Comissao, {{QStringLiteral("CHAVE"), chave}});
    reabre(Q_Comissao_Transferida, {{QStringLiteral("p_sequencial_titulo_origem"), chave}});
    QStringList linhas;
    for (Q_Comissao_Transferida->First(); !Q_Comissao_Transferida->Eof(); Q_Comissao_Transferida->Next())
        linhas << Q_Comissao_Transferida->Fields(0)->AsString() + QStringLiteral(", chave ") + Q_Comissao_Transferida->Fields(1)->AsString();
    // Each line joins number and key: title 123 with key 456 reads "123, chave 456". The caption
    // is set even when the list is empty, which removes the text of the title shown before.
    Lbl_TituloConversao->SetCaption(linhas.join(QLatin1Char('\n')));
    if (linhas.isEmpty()) {
        Pnl_ComissaoConversao->setFixedHeight(0);
    } else {
        // setFixedHeight(0) fixes both the minimum and the maximum height at zero, so making the
        // panel visible is not enough. Both limits are reset here, and without raising the maximum
        // the panel would remain collapsed.
        Pnl_ComissaoConversao->setMinimumHeight(0);
        Pnl_ComissaoConversao->setMaximumHeight(QWIDGETSIZE_MAX);
        Pnl_ComissaoConversao->setVisible(true);
    }
}
