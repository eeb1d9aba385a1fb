// "Histórico Pagamento" of the payable title editor: the settlement events of the title (title
// payments, invoice payments, those awaiting approval, reversed payments and their reversals),
// the liquidated amounts per currency, the currency panels and captions, and the print of the
// history through the report preview.
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>

namespace {

// Mask for amounts on screen: the numeric fields of the history grid and the labels that
// AbreResumo fills through FormatFloat. The printed report sets its own mask on each amount, so a
// change here does not reach the printout.
const QString kMoeda = QStringLiteral("##,###,##0.00");
// Two sections split by the semicolon, the first for positive amounts and the second for negative
// ones, so a negative amount keeps its minus sign on paper.
const QString kMoedaRelatorio = QStringLiteral("#,0.00;-#,0.00");

// One branch's columns after its source: the bank data of a movement MB with its account CC and
// branch AG, and the title T with its species ES.
QString banco() { return QStringLiteral("NVL(AG.CODIGO_BANCO, 0) CODIGO_BANCO, NVL(AG.CODIGO_AGENCIA, '0') CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA"); }
// Brings in CC and AG, the aliases banco() reads, so it must follow the join that defines MB. Both
// joins are LEFT because a payment may have no bank movement; with inner joins such a payment
// would vanish from the history instead of showing zeros for bank, branch and account.
QString contaDoMovimento()
{
    return QStringLiteral("  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\n"
                          "  LEFT JOIN NOVRA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n");
}
// Needs the alias MB. Both parts fall back to '0', so a row without a bank movement shows "(0) 0"
// rather than an empty document.
QString documentoMovimento() { return QStringLiteral("'(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(MB.DOCUMENTO, '0') DOCUMENTO"); }
// The currency of an invoice payment: the title's index when it is the first foreign one.
QString cifraFatura()
{
    // Needs the alias T in the enclosing branch. Example: with national currency 1 and first
    // foreign currency 2, a title in index 2 shows the symbol of 2, while a title in index 1 or 3
    // shows the symbol of 1.
    return QStringLiteral("(SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE = "
                          "(SELECT MOEDA_ESTRANGEIRA1 FROM NOVRA.CONFIG_NOVRA) THEN T.CODIGO_INDICE ELSE (SELECT MOEDA_NACIONAL FROM NOVRA.CONFIG_NOVRA) END) CIFRA");
}
// Gives five columns in a fixed order: additions, discounts, net, gross and daily discount. Every
// branch of the union takes its amounts from here, so the order stays equal in all of them. The
// parameter is the alias of the table with the amounts; T must also be in scope for the daily
// discount.
QString valoresDe(const QString &a)
{
    // The single arg() call replaces every %1. A fine of 10 with interest of 5 gives additions of
    // 15; a null part counts as 0, and a null net amount falls back to the gross one.
    return QStringLiteral("NVL(%1.VALOR_MULTA, 0) + NVL(%1.VALOR_JUROS, 0) ACRESCIMOS, NVL(%1.VALOR_DESCONTO, 0) + NVL(%1.VALOR_ABATIMENTO, 0) DESCONTOS, "
                          "NVL(%1.VALOR_LIQUIDO, %1.VALOR_BRUTO) VALOR_LIQUIDO, %1.VALOR_BRUTO, T.DESCONTO_DIARIO")
        .arg(a);
}

}  // namespace

// The payment history of a title (parameters SEQUENCIAL and HOJE); "/*FILTRO*/" in the title
// payments' branch takes the condition of the total paid.
QString SqlHistoricoPagamento()
{
    // Document text of an invoice payment. When the payment is tied to a return note through NDA
    // it shows that note's number, otherwise species and title number. It needs NDA, NS, ES and T,
    // which only the invoice payment branch joins together.
    const QString fatura = QStringLiteral(
        "CASE WHEN NDA.ID_PAGAMENTO_FATURA IS NOT NULL THEN '(DEV-NF: ' || NS.NOTA_SAIDA || ')' ELSE '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO END DOCUMENTO");
    // UNION ALL matches columns by position and takes their names from the first branch, so a
    // column added to one branch must be added at the same place in all five. VALOR_ABERTO and
    // VALOR_LIQUIDADO are repeated on every row: approved rows of 100 and 50 with one of 30
    // awaiting approval give 150 on all three. For a title in another currency the open value is
    // converted at the rate of HOJE: 1000 less 400 settled, at rate 5, gives 3000. TRUNC lets a
    // title payment made during the day of HOJE still count.
    return QStringLiteral("SELECT /*PRG #4044*/ X.*,\n"
                          "       CASE WHEN T.CODIGO_INDICE <> (SELECT MOEDA_NACIONAL FROM NOVRA.CONFIG_NOVRA)\n"
                          "            THEN (T.VALOR - ROUND(NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE), 2))\n"
                          "                 * NOVRA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)\n"
                          "            ELSE NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) END VALOR_ABERTO,\n"
                          // Reversal rows count as they are stored, as approved rows do.
                          "       SUM(CASE WHEN X.SITUACAO = 'Aprovado' THEN X.VALOR_LIQUIDO ELSE 0 END) OVER () VALOR_LIQUIDADO\n"
                          "  FROM (\n"
                          "SELECT NVL(pagamento_titulo.ESTORNO, 0) ESTORNO, 'Aprovado' SITUACAO, pagamento_titulo.DATA_PAGAMENTO DATA, pagamento_titulo.CODIGO_TIPO_BAIXA,\n"
                          "       pagamento_titulo.USUARIO, pagamento_titulo.DATA_CRIACAO, ") +
           banco() + QStringLiteral(", ") + documentoMovimento() + QStringLiteral(",\n       ") + valoresDe(QStringLiteral("pagamento_titulo")) +
           QStringLiteral(",\n"
                          "       CASE WHEN MB.SITUACAO = 'C' THEN '*' END CONCILIADO,\n"
                          "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = NVL(pagamento_titulo.MOEDA_PAGAMENTO, (SELECT MOEDA_NACIONAL FROM NOVRA.CONFIG_NOVRA))) CIFRA,\n"
                          "       NVL(pagamento_titulo.VALOR_COTACAO, 0) VALOR_COTACAO, pagamento_titulo.OBSERVACAO\n"
                          "  FROM NOVRA_FIN.PAGAMENTO_TITULO pagamento_titulo\n"
                          "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = pagamento_titulo.SEQUENCIAL_TITULO_PAGAR\n"
                          "  LEFT JOIN NOVRA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = pagamento_titulo.SEQUENCIAL_MOVIMENTO_BANCARIO\n") +
           contaDoMovimento() +
           QStringLiteral(" WHERE pagamento_titulo.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
                          "   AND (pagamento_titulo.DATA_PAGAMENTO IS NULL OR TRUNC(pagamento_titulo.DATA_PAGAMENTO) <= :HOJE)\n"
                          " /*FILTRO*/\n"
                          "UNION ALL\n"
                          "SELECT 0, 'Aprovado', F.DATA_PAGAMENTO, F.CODIGO_TIPO_BAIXA, F.USUARIO, F.DATA_CRIACAO, 0, NULL, '0', ") +
           fatura + QStringLiteral(",\n       ") + valoresDe(QStringLiteral("F")) + QStringLiteral(", NULL, ") + cifraFatura() +
           QStringLiteral(", 0, F.OBSERVACAO\n"
                          "  FROM NOVRA_FIN.PAGAMENTO_FATURA F\n"
                          "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
                          "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                          "  LEFT JOIN NOVRA_MAT.NOTA_DEVOLUCAO_ABATIMENTO NDA ON NDA.ID_PAGAMENTO_FATURA = F.ID_PAGAMENTO_FATURA\n"
                          "  LEFT JOIN NOVRA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_DEVOLUCAO = NDA.SEQUENCIAL_NOTA_DEVOLUCAO\n"
                          "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA\n"
                          " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
                          "UNION ALL\n"
                          "SELECT 0, 'Aguardando Aprovação', W.DATA_PAGAMENTO, W.CODIGO_TIPO_BAIXA, W.USUARIO, W.DATA_CRIACAO, 0, NULL, '0',\n"
                          "       '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO,\n       ") +
           valoresDe(QStringLiteral("W")) + QStringLiteral(", NULL, ") + cifraFatura() +
           QStringLiteral(", 0, W.OBSERVACAO\n"
                          "  FROM NOVRA_GER.PAGAMENTO_FATURA_WF W\n"
                          "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = W.SEQUENCIAL_TITULO_PAGAR\n"
                          "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                          " WHERE W.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND W.SITUACAO = 'P'\n"
                          "UNION ALL\n"
                          "SELECT 0, 'Aprovado', MB.DATA, EPT.CODIGO_TIPO_BAIXA, MB.USUARIO, MB.DATA, ") +
           banco() + QStringLiteral(", ") + documentoMovimento() + QStringLiteral(",\n       ") + valoresDe(QStringLiteral("EPT")) +
           QStringLiteral(", NULL,\n"
                          "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = NVL(EPT.MOEDA_PAGAMENTO, (SELECT MOEDA_NACIONAL FROM NOVRA.CONFIG_NOVRA))),\n"
                          "       NVL(EPT.VALOR_COTACAO, 0), NULL\n"
                          "  FROM NOVRA_FIN.ESTORNO_PAGAMENTO_TITULO EPT\n"
                          "  JOIN NOVRA_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO\n"
                          "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR\n"
                          "  LEFT JOIN NOVRA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = EPT.SEQUENCIAL_MOVIMENTO_BANCARIO\n") +
           contaDoMovimento() +
           QStringLiteral(" WHERE EPT.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
                          "UNION ALL\n"
                          "SELECT 1, 'Aprovado', EP.DATA, EPT.CODIGO_TIPO_BAIXA, EP.USUARIO, EP.DATA_CRIACAO, ") +
           banco() + QStringLiteral(", ") + documentoMovimento() + QStringLiteral(",\n       ") + valoresDe(QStringLiteral("EPT")) +
           QStringLiteral(", NULL,\n"
                          "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = NVL(EPT.MOEDA_PAGAMENTO, (SELECT MOEDA_NACIONAL FROM NOVRA.CONFIG_NOVRA))),\n"
                          "       NVL(EPT.VALOR_COTACAO, 0), NULL\n"
                          "  FROM NOVRA_FIN.ESTORNO_PAGAMENTO_TITULO EPT\n"
                          "  JOIN NOVRA_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO\n"
                          "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR\n"
                          "  LEFT JOIN NOVRA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.SEQUENCIAL_MOVIMENTO_BANCARIO\n") +
           contaDoMovimento() +
           QStringLiteral(" WHERE EPT.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
                          ") X\n"
                          "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
                          " ORDER BY X.DATA, X.DATA_CRIACAO");
}

// Creates the queries, grid and summary panels in code. Q_Baixa, TabSheet3 and b_imprimir must
// exist beforehand, and each call would create a new set of objects, so it belongs to the setup of
// the form. The three queries made here stay closed until AbreResumo gives them their parameters
// and opens them.
void TF_Titulo_Pagar_Detalhe::MontaHistorico()
{
    // The masks are set after each opening, so they hold for whatever field objects that opening
    // yields. A field absent from the result is skipped.
    Q_Baixa->AfterOpen = [this](TDataSet *ds) {
        for (const char *c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO", "VALOR_COTACAO"})
            if (TField *f = ds->FindField(QString::fromLatin1(c)))
                f->DisplayFormat = kMoeda;
        // Copies the mask of VALOR_ABERTO, so it has to run after the loop that sets it.
        if (TField *f = ds->FindField(QStringLiteral("VALOR_LIQUIDADO")))
            f->DisplayFormat = ds->FieldByName(QStringLiteral("VALOR_ABERTO"))->DisplayFormat;
    };
    // Symbols of the national and first foreign currencies and of the first two other currencies
    // the title was paid in.
    Q_Moedas = NovaQuery(this, QStringLiteral("Q_Moedas"),
                         QStringLiteral("SELECT /*PRG #4044*/ (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL) CIFRA_NACIONAL,\n"
                                        "       (SELECT I.CIFRA FROM NOVRA_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1) CIFRA_ESTRANGEIRA1,\n"
                                        "       NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, C.MOEDA_NACIONAL, NVL(C.MOEDA_ESTRANGEIRA1, 0) MOEDA_ESTRANGEIRA1\n"
                                        "  FROM NOVRA.CONFIG_NOVRA C"));
    // Reads the foreign currencies this title was paid in, not the configuration, with one row per
    // currency. The order is the lowest bank movement number, then the currency code: currency 3
    // first paid by movement 50 comes before currency 2 first paid by movement 70. A payment
    // without a movement counts as 0 and puts its currency ahead. AbreResumo and LegendasMoeda
    // both rely on this order to pair amounts with captions.
    Q_ConfigNovra = NovaQuery(this, QStringLiteral("Q_ConfigNovra"),
                              QStringLiteral("SELECT /*PRG #4044*/ P.MOEDA_PAGAMENTO, I.CIFRA, MIN(NVL(P.SEQUENCIAL_MOVIMENTO_BANCARIO, 0)) ORDEM\n"
                                             "  FROM NOVRA_FIN.PAGAMENTO_TITULO P JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = P.MOEDA_PAGAMENTO\n"
                                             " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
                                             "   AND P.MOEDA_PAGAMENTO <> (SELECT MOEDA_NACIONAL FROM NOVRA.CONFIG_NOVRA)\n"
                                             " GROUP BY P.MOEDA_PAGAMENTO, I.CIFRA ORDER BY 3, 1"));
    // Nets the settlements by currency. A title payment marked ESTORNO is subtracted, so 100 paid
    // and 100 reversed give 0; one without a currency counts as national. Invoice payments are
    // taken in the currency of the title. With no GROUP BY the query returns exactly one row, and
    // NVL turns a missing sum into 0, so the fields can be read without testing for an empty
    // result.
    Q_Resumo = NovaQuery(this, QStringLiteral("Q_Resumo"),
                         QStringLiteral("SELECT /*PRG #4044*/ NVL(SUM(CASE WHEN X.MOEDA = :moeda_nacional THEN X.LIQUIDO END), 0) VALOR_LIQUIDADO_N,\n"
                                        "       NVL(SUM(CASE WHEN X.MOEDA = :moeda1 THEN X.LIQUIDO END), 0) VALOR_LIQUIDADO1_E,\n"
                                        "       NVL(SUM(CASE WHEN X.MOEDA = :moeda2 THEN X.LIQUIDO END), 0) VALOR_LIQUIDADO2_E\n"
                                        "  FROM (SELECT NVL(P.MOEDA_PAGAMENTO, :moeda_nacional) MOEDA,\n"
                                        "               DECODE(NVL(P.ESTORNO, 0), 0, 1, -1) * NVL(P.VALOR_LIQUIDO, P.VALOR_BRUTO) LIQUIDO\n"
                                        "          FROM NOVRA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial\n"
                                        "        UNION ALL\n"
                                        "        SELECT T.CODIGO_INDICE, NVL(F.VALOR_LIQUIDO, F.VALOR_BRUTO)\n"
                                        "          FROM NOVRA_FIN.PAGAMENTO_FATURA F JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
                                        "         WHERE F.SEQUENCIAL_TITULO_PAGAR = :sequencial) X"));

    // TabSheet3 must already have a QGridLayout. The history grid takes row 2 and the summary row
    // 3, both four columns wide.
    auto *g = qobject_cast<QGridLayout *>(TabSheet3->layout());
    GridBaixa = new TDBGrid(TabSheet3);
    GridBaixa->setObjectName(QStringLiteral("GridBaixa"));
    auto *dsBaixa = new TDataSource(this);
    dsBaixa->SetDataSet(Q_Baixa);
    GridBaixa->SetDataSource(dsBaixa);
    GridBaixa->SetReadOnly(true);
    // Pairs of field name and heading, in display order. The names must match the column names of
    // the first branch of SqlHistoricoPagamento, since those name the whole union.
    const std::pair<const char *, const char *> colunas[] = {
        {"CONCILIADO", "Conc."}, {"DATA", "Data"}, {"CODIGO_TIPO_BAIXA", "Tipo"}, {"CIFRA", "Moeda"}, {"VALOR_BRUTO", "Bruto"},
        {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"}, {"VALOR_LIQUIDO", "Líquido"}, {"VALOR_COTACAO", "Cotação"},
        {"CODIGO_BANCO", "Banco"}, {"CODIGO_AGENCIA", "Agência"}, {"NUMERO_CONTA", "Conta"}, {"SITUACAO", "Situação"},
        {"DOCUMENTO", "Documento"}, {"OBSERVACAO", "Observações"}, {"USUARIO", "Usuário"}, {"DATA_CRIACAO", "Data Criação"}};
    // Headings carry accents and are therefore read as UTF-8; the field names are plain ASCII.
    for (const auto &[campo, titulo] : colunas)
        GridBaixa->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 80);
    // Reversals in red, the rest in black.
    GridBaixa->RowTextColor = [](TDataSet *ds, int linha) {
        // The value is read by row number and column index, so painting a row does not depend on
        // which record is current. The rows from the reversal branch carry a fixed 1 here; title
        // payments carry their own mark.
        const int i = ds->FieldByName(QStringLiteral("ESTORNO"))->Index();
        return ds->rowValue(linha, i).toInt() == 1 ? QColor(Qt::red) : QColor(Qt::black);
    };
    auto *menu = new TPopupMenu(this);
    menu->AttachTo(GridBaixa);
    // The menu item obeys the state of the button, so disabling b_imprimir blocks this second way
    // to print as well.
    menu->Add(QStringLiteral("Imprime"))->OnClick = [this](QObject *) {
        if (b_imprimir->isEnabled())
            b_imprimirClick();
    };
    b_imprimir->SetCaption(QStringLiteral("Im&prime"));
    b_imprimir->setToolTip(QStringLiteral("Imprime Histórico Pagamento"));
    b_imprimir->OnClick = [this](QObject *) { b_imprimirClick(); };
    g->addWidget(GridBaixa, 2, 0, 1, 4);

    // The summary panels, placed by the currency of the title.
    auto *resumo = new QWidget(TabSheet3);
    resumo->setObjectName(QStringLiteral("pnlResumo"));
    // The panels inside are placed by fixed coordinates, not by a layout. The widest arrangement
    // in AjustaPaineisMoeda ends at 880 and is 140 high, so a smaller minimum would cut it off.
    resumo->setMinimumSize(900, 150);
    g->addWidget(resumo, 3, 0, 1, 4);
    // Creates a panel with a caption label named after it plus "_Legenda". LegendasMoeda and
    // AjustaPaineisMoeda look up the caption of the foreign panel by that name, so the suffix must
    // stay the same in all three places. The position of the panel is left to AjustaPaineisMoeda.
    auto painel = [resumo](const char *nome, const QString &legenda) {
        auto *p = new TPanel(resumo);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::Box);
        auto *l = new TLabel(p, legenda);
        l->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_Legenda"));
        l->setGeometry(4, 2, 200, 16);
        return p;
    };
    pnlLegenda = painel("pnlLegenda", QStringLiteral("Liquidação"));
    (new TLabel(pnlLegenda, QStringLiteral("Estorno")))->setGeometry(4, 20, 120, 16);
    pnlMoedaNacional = painel("pnlMoedaNacional", QString());
    pnlCotacao = painel("pnlCotacao", QStringLiteral("Cotação"));
    // Its caption starts empty because it depends on the currency of the title; AjustaPaineisMoeda
    // fills it in.
    pnlMoedaEstrangeira = painel("pnlMoedaEstrangeira", QString());
    // Creates a label without a position; the caller or LegendasMoeda has to set one.
    auto rotulo = [](QWidget *pai, const char *nome, const QString &texto) {
        auto *l = new TLabel(pai, texto);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    // Labels kept in members are those whose text, place or visibility changes later. The two
    // foreign settled rows and the open value get no position here, because LegendasMoeda places
    // them according to which rows show.
    txtOriginal = rotulo(pnlMoedaNacional, "txtOriginal", QString());
    txtAtualizado = rotulo(pnlMoedaNacional, "txtAtualizado", QString());
    lblLiquidado1 = rotulo(pnlMoedaNacional, "lblLiquidado1", QStringLiteral("Liquidado"));
    lblLiquidado2 = rotulo(pnlMoedaNacional, "lblLiquidado2", QStringLiteral("Liquidado"));
    lblEmAberto = rotulo(pnlMoedaNacional, "lblEmAberto", QStringLiteral("Em Aberto"));
    txtLiquidadoN = rotulo(pnlMoedaNacional, "txtLiquidadoN", QString());
    txtLiquidado1 = rotulo(pnlMoedaNacional, "txtLiquidado1", QString());
    txtLiquidado2 = rotulo(pnlMoedaNacional, "txtLiquidado2", QString());
    txtEmAberto = rotulo(pnlMoedaNacional, "txtEmAberto", QString());
    // The fixed rows stand 18 apart, at 20, 38 and 56. LegendasMoeda continues from 74, so adding
    // a fixed row here means moving its starting point too.
    rotulo(pnlMoedaNacional, "lblOriginal", QStringLiteral("Original"))->setGeometry(4, 20, 90, 16);
    txtOriginal->setGeometry(100, 20, 120, 16);
    rotulo(pnlMoedaNacional, "lblAtualizado", QStringLiteral("Atualizado"))->setGeometry(4, 38, 90, 16);
    txtAtualizado->setGeometry(100, 38, 120, 16);
    rotulo(pnlMoedaNacional, "lblLiquidadoN", QStringLiteral("Liquidado"))->setGeometry(4, 56, 90, 16);
    txtLiquidadoN->setGeometry(100, 56, 120, 16);
    // Works before the title is open: without an active MainTable the national arrangement is
    // used.
    AjustaPaineisMoeda();
}

// Refreshes the summary for the current title. MainTable must be open, and Q_Baixa should be
// opened before the call, as the open value comes from it when there is history. The order
// matters: the currencies are read first, they become the parameters of Q_Resumo, and the captions
// and panels then follow from what was read.
void TF_Titulo_Pagar_Detalhe::AbreResumo()
{
    // Closed and reopened so that the currencies are read again on each refresh.
    Q_Moedas->Close();
    Q_Moedas->Open();
    Q_ConfigNovra->Close();
    Q_ConfigNovra->ParamByName(QStringLiteral("SEQUENCIAL"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_ConfigNovra->Open();
    // 0 stands for no currency, so with fewer than two foreign currencies the remaining places
    // keep 0.
    QVariant moedas[2] = {0, 0};
    int i = 0;
    // Takes at most two currencies; the summary has only two foreign rows. The loop moves the
    // cursor, which is why LegendasMoeda goes back to the first record before reading the symbols.
    for (Q_ConfigNovra->First(); !Q_ConfigNovra->Eof() && i < 2; Q_ConfigNovra->Next())
        moedas[i++] = Q_ConfigNovra->FieldByName(QStringLiteral("MOEDA_PAGAMENTO"))->Value();
    const bool conta = !Q_Moedas->IsEmpty() && Q_Moedas->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL"))->AsInteger() != 0;
    const QVariant estrangeira1 = Q_Moedas->IsEmpty() ? QVariant(0) : Q_Moedas->FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1"))->Value();
    // The condition covers both tests before the question mark. With the account flag 0, first
    // foreign currency 2 and no foreign payments, the parameters are 2 and 0. With the flag set
    // and payments in 3 and 5, they are 3 and 5. A first foreign currency of 0 means none is
    // configured, and the first one paid is used.
    const QVariant primeira = !conta && estrangeira1.toInt() != 0 ? estrangeira1 : moedas[0];
    Q_Resumo->Close();
    Q_Resumo->ParamByName(QStringLiteral("sequencial"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    // Without a configuration row the parameter is null. A comparison with null matches nothing in
    // SQL, so the national total is then 0.
    Q_Resumo->ParamByName(QStringLiteral("moeda_nacional"))->SetValue(Q_Moedas->IsEmpty() ? QVariant() : Q_Moedas->FieldByName(QStringLiteral("MOEDA_NACIONAL"))->Value());
    Q_Resumo->ParamByName(QStringLiteral("moeda1"))->SetValue(primeira);
    Q_Resumo->ParamByName(QStringLiteral("moeda2"))->SetValue(moedas[1]);
    Q_Resumo->Open();
    auto texto = [](TDataSet *ds, const char *c) { return FormatFloat(kMoeda, ds->FieldByName(QString::fromLatin1(c))->AsFloat()); };
    txtOriginal->setText(texto(MainTable, "VALOR_TITULO"));
    txtAtualizado->setText(texto(MainTable, "VALOR_ATUALIZADO"));
    txtLiquidadoN->setText(texto(Q_Resumo, "VALOR_LIQUIDADO_N"));
    txtLiquidado1->setText(texto(Q_Resumo, "VALOR_LIQUIDADO1_E"));
    txtLiquidado2->setText(texto(Q_Resumo, "VALOR_LIQUIDADO2_E"));
    // Without history the open value is the updated one.
    txtEmAberto->setText(Q_Baixa->Active() && !Q_Baixa->IsEmpty() ? texto(Q_Baixa, "VALOR_ABERTO") : texto(MainTable, "VALOR_ATUALIZADO"));
    // Runs before AjustaPaineisMoeda, which has the last word on the foreign panel: it keeps the
    // caption if it begins with the symbol of the title's index and replaces it otherwise.
    LegendasMoeda();
    AjustaPaineisMoeda();
}

// Decides which foreign settled rows show and with which symbol, then stacks the visible ones. It
// reads Q_Moedas and Q_ConfigNovra as they stand; a closed or empty query simply yields empty
// symbols. The report later copies the result from the first row's label.
void TF_Titulo_Pagar_Detalhe::LegendasMoeda()
{
    auto simbolo = [this](const char *c) { return Q_Moedas->Active() && !Q_Moedas->IsEmpty() ? Q_Moedas->FieldByName(QString::fromLatin1(c))->AsString() : QString(); };
    const QString e1 = simbolo("CIFRA_ESTRANGEIRA1");
    const int f = Q_Moedas->Active() && !Q_Moedas->IsEmpty() ? Q_Moedas->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL"))->AsInteger() : 0;
    QString i1, i2;
    // Symbols of the first two currencies the title was paid in, in the order of the query.
    // First() is needed because AbreResumo has already walked through the records.
    if (Q_ConfigNovra->Active()) {
        Q_ConfigNovra->First();
        if (!Q_ConfigNovra->Eof()) {
            i1 = Q_ConfigNovra->FieldByName(QStringLiteral("CIFRA"))->AsString();
            Q_ConfigNovra->Next();
            if (!Q_ConfigNovra->Eof())
                i2 = Q_ConfigNovra->FieldByName(QStringLiteral("CIFRA"))->AsString();
        }
    }
    auto estende = [](const QString &base, const QString &s) { return base + QStringLiteral(" (") + s + QStringLiteral(") "); };
    auto *legendaEstrangeira = pnlMoedaEstrangeira->findChild<TLabel *>(QStringLiteral("pnlMoedaEstrangeira_Legenda"));
    // Restored on each call, since a previous title may have left its symbol in the text.
    lblLiquidado1->setText(QStringLiteral("Liquidado"));
    lblLiquidado2->setText(QStringLiteral("Liquidado"));
    bool mostra1 = false, mostra2 = false;
    // Nothing foreign is configured or paid, so both rows stay hidden.
    if (e1.isEmpty() && i1.isEmpty() && i2.isEmpty() && f == 0) {
    } else if (f != 1 && i1.isEmpty() && i2.isEmpty()) {
        // No foreign payment yet: the first row still shows, with the symbol of the first foreign
        // currency. For "US$" the text becomes "Liquidado (US$) ", including the final blank.
        lblLiquidado1->setText(estende(QStringLiteral("Liquidado"), e1));
        mostra1 = true;
    } else {
        legendaEstrangeira->setText(estende(legendaEstrangeira->text(), i1));
        // From here each row shows only if its currency was found. One foreign payment currency
        // gives the first row alone; none, with the flag at 1, hides both.
        if (!i1.isEmpty()) {
            lblLiquidado1->setText(estende(QStringLiteral("Liquidado"), i1));
            mostra1 = true;
        }
        if (!i2.isEmpty()) {
            lblLiquidado2->setText(estende(QStringLiteral("Liquidado"), i2));
            mostra2 = true;
        }
    }
    // The rows below take the place of the hidden ones.
    int topo = 74;
    // Only a visible row takes up space: a hidden one keeps its old position and leaves the top
    // unchanged for the next.
    for (auto [rotulo, valor, mostra] : {std::tuple{lblLiquidado1, txtLiquidado1, mostra1}, std::tuple{lblLiquidado2, txtLiquidado2, mostra2}}) {
        rotulo->setVisible(mostra);
        valor->setVisible(mostra);
        if (mostra) {
            rotulo->setGeometry(4, topo, 90, 16);
            valor->setGeometry(100, topo, 120, 16);
            topo += 18;
        }
    }
    // The open value ends at 74 with no foreign row, 92 with one and 110 with two. At 16 high, the
    // last case reaches 126 and still fits the panel's 140.
    lblEmAberto->setGeometry(4, topo, 90, 16);
    txtEmAberto->setGeometry(100, topo, 120, 16);
}

// Arranges the panels by whether the title is in a foreign currency. It asks ValorConfiguracao for
// the national currency instead of reading Q_Moedas, since MontaHistorico calls it while that
// query is still closed.
void TF_Titulo_Pagar_Detalhe::AjustaPaineisMoeda()
{
    bool estrangeira = false;
    QString cifra;
    if (MainTable && MainTable->Active()) {
        const QVariant nacional = ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
        const QVariant indice = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
        // A null index or a missing national currency counts as not foreign, which gives the
        // arrangement with no quotation and no foreign panel.
        estrangeira = !indice.isNull() && !nacional.isNull() && indice.toInt() != nacional.toInt();
        cifra = CifraMoeda(indice);  // the index just typed, not the one the list read
    }
    pnlLegenda->setGeometry(0, 0, 180, 140);
    pnlCotacao->setVisible(estrangeira);
    pnlMoedaEstrangeira->setVisible(estrangeira);
    if (estrangeira) {
        // The national panel narrows to end at 594, leaving room for the quotation at 602 and the
        // foreign panel from 680 to 880. Without those two it widens to end at 793.
        pnlMoedaNacional->setGeometry(185, 0, 409, 140);
        pnlCotacao->setGeometry(602, 0, 74, 140);
        pnlMoedaEstrangeira->setGeometry(680, 0, 200, 140);
        // A caption that already starts with the symbol is left alone, so the text LegendasMoeda
        // appended to it survives. It is replaced once the index changes to one with another
        // symbol.
        if (auto *l = pnlMoedaEstrangeira->findChild<TLabel *>(QStringLiteral("pnlMoedaEstrangeira_Legenda")); l && !l->text().startsWith(cifra))
            l->setText(cifra);
    } else {
        pnlMoedaNacional->setGeometry(185, 0, 608, 140);
    }
}

// Prints what the history shows. The report is built on the first print and kept; later prints
// only adjust the parts that depend on the title. Its fields point to the live data sets, so they
// follow the current title without being rebuilt. AbreResumo must have run, as the settled totals
// come from Q_Resumo.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick()
{
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) {
        MessageBox(QStringLiteral("Não há Dados para Imprimir! "), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!ppHistorico) {
        ppHistorico = new TppReport(this);
        ppHistorico->DataSet = Q_Baixa;
        ppHistorico->ReportTitle = QStringLiteral("Histórico Pagamento");
        // 6.35 is a quarter of an inch in millimetres.
        ppHistorico->Page.LeftMargin = ppHistorico->Page.TopMargin = ppHistorico->Page.RightMargin = ppHistorico->Page.BottomMargin = 6.35;
        TReportBand *cabecalho = ppHistorico->Band(TBandType::rbPageHeader);
        cabecalho->Height = 42;
        // Created without a picture; the image is loaded further down, where the band is searched
        // for this object name.
        auto *logo = new TReportImage(cabecalho);
        logo->setObjectName(QStringLiteral("imgLogotipo"));
        logo->Width = 30;
        logo->Height = 15;
        logo->Stretch = logo->KeepAspect = true;
        auto rotulo = [](TReportBand *b, const QString &texto, double left, double top, double width) {
            auto *l = new TReportLabel(b, texto);
            l->Left = left;
            l->Top = top;
            l->Width = width;
            return l;
        };
        // The data set is passed for each field because the report runs over Q_Baixa, while the
        // header reads MainTable and the summary mixes MainTable, Q_Resumo and Q_Baixa.
        auto campo = [](TReportBand *b, TDataSet *ds, const char *c, double left, double top, double width, const QString &formato = QString()) {
            auto *t = new TReportDBText(b, QString::fromLatin1(c));
            t->DataSet = ds;
            t->Left = left;
            t->Top = top;
            t->Width = width;
            t->DisplayFormat = formato;
            return t;
        };
        auto *titulo = rotulo(cabecalho, QStringLiteral("Histórico Pagamento"), 80, 2, 80);
        titulo->Font.setBold(true);
        titulo->Font.setPointSize(12);
        rotulo(cabecalho, QStringLiteral("Empresa:"), 35, 12, 20);
        campo(cabecalho, MainTable, "RAZAO_SOCIAL_EMPRESA", 56, 12, 100);
        rotulo(cabecalho, QStringLiteral("N° Título:"), 35, 18, 20);
        campo(cabecalho, MainTable, "NUMERO_TITULO", 56, 18, 40);
        rotulo(cabecalho, QStringLiteral("Fornecedor:"), 35, 24, 20);
        campo(cabecalho, MainTable, "RAZAO_SOCIAL_FORNECEDOR", 56, 24, 100);
        rotulo(cabecalho, QStringLiteral("Vencimento:"), 100, 18, 20);
        campo(cabecalho, MainTable, "DATA_VENCIMENTO", 121, 18, 25);
        rotulo(cabecalho, QStringLiteral("Valor:"), 150, 18, 12);
        campo(cabecalho, MainTable, "VALOR", 163, 18, 30, kMoedaRelatorio);
        // The flag marks amounts, which get the report mask and right alignment. The grid's
        // quotation, situation, remarks and creation date are not among these columns.
        const struct {
            const char *titulo, *campo;
            double largura;
            bool valor;
        } colunas[] = {{"Conc.", "CONCILIADO", 8, false},  {"Data", "DATA", 17, false},         {"Tipo", "CODIGO_TIPO_BAIXA", 8, false},
                       {"Moeda", "CIFRA", 10, false},      {"Bruto", "VALOR_BRUTO", 17, true},  {"Acréscimos", "ACRESCIMOS", 17, true},
                       {"Descontos", "DESCONTOS", 17, true}, {"Líquido", "VALOR_LIQUIDO", 17, true}, {"Banco", "CODIGO_BANCO", 9, false},
                       {"Agência", "CODIGO_AGENCIA", 11, false}, {"Conta", "NUMERO_CONTA", 14, false}, {"Documento", "DOCUMENTO", 26, false},
                       {"Usuário", "USUARIO", 15, false}};
        TReportBand *detalhe = ppHistorico->Band(TBandType::rbDetail);
        detalhe->Height = 5;
        double x = 0;
        // Heading and field share the same x and width, so they stay aligned. The widths add up to
        // 186; widening one column pushes all those after it to the right. The headings sit in the
        // page header at 36 and thus repeat on each page.
        for (const auto &c : colunas) {
            rotulo(cabecalho, QString::fromUtf8(c.titulo), x, 36, c.largura);
            auto *t = campo(detalhe, Q_Baixa, c.campo, x, 0, c.largura, c.valor ? kMoedaRelatorio : QString());
            if (c.valor)
                t->Alignment = TAlignment::taRightJustify;
            x += c.largura;
        }
        TReportBand *resumo = ppHistorico->Band(TBandType::rbSummary);
        resumo->Height = 32;
        rotulo(resumo, QStringLiteral("Original"), 120, 4, 25);
        campo(resumo, MainTable, "VALOR", 150, 4, 30, kMoedaRelatorio);
        rotulo(resumo, QStringLiteral("Atualizado"), 120, 9, 25);
        campo(resumo, MainTable, "VALOR_LIQUIDO", 150, 9, 30, kMoedaRelatorio);
        // The object names given in this band are the keys for the lookups made at every print.
        // Those lookups use the result without testing it, so a name must change in both places.
        auto *liquidadoN = rotulo(resumo, QStringLiteral("Liquidado"), 120, 14, 25);
        liquidadoN->setObjectName(QStringLiteral("lblLiquidadoN"));
        campo(resumo, Q_Resumo, "VALOR_LIQUIDADO_N", 150, 14, 30, kMoedaRelatorio);
        auto *liquidado1 = rotulo(resumo, QStringLiteral("Liquidado"), 120, 19, 25);
        liquidado1->setObjectName(QStringLiteral("lblLiquidado1"));
        campo(resumo, Q_Resumo, "VALOR_LIQUIDADO1_E", 150, 19, 30, kMoedaRelatorio)->setObjectName(QStringLiteral("txtLiquidado1"));
        rotulo(resumo, QStringLiteral("Em Aberto"), 120, 24, 25)->setObjectName(QStringLiteral("lblEmAberto"));
        // Every row of Q_Baixa carries the same open value, so it does not matter which record is
        // current when the summary prints.
        campo(resumo, Q_Baixa, "VALOR_ABERTO", 150, 24, 30, kMoedaRelatorio)->setObjectName(QStringLiteral("txtEmAberto"));
        TReportBand *rodape = ppHistorico->Band(TBandType::rbPageFooter);
        rodape->Height = 6;
        rotulo(rodape, QStringLiteral("Contas a Pagar"), 0, 0, 50);
        auto *emissao = new TReportSysData(rodape, TSysDataKind::sdDateTime);
        emissao->Text = QStringLiteral("Emissão : ");
        emissao->Left = 70;
        emissao->Width = 60;
        auto *pagina = new TReportSysData(rodape, TSysDataKind::sdPageNofM);
        pagina->Left = 160;
        pagina->Width = 35;
    }
    // The report follows the screen: the first foreign row prints when it shows, otherwise the
    // open value takes its place.
    TReportBand *resumo = ppHistorico->Band(TBandType::rbSummary);
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false when
    // only a parent, such as the tab, is not showing, and the row would then be lost from the
    // printout.
    const bool mostra1 = !lblLiquidado1->isHidden();
    auto *l1 = resumo->findChild<TReportLabel *>(QStringLiteral("lblLiquidado1"));
    auto *t1 = resumo->findChild<TReportDBText *>(QStringLiteral("txtLiquidado1"));
    l1->Visible = t1->Visible = mostra1;
    l1->Caption = lblLiquidado1->text();
    resumo->findChild<TReportLabel *>(QStringLiteral("lblLiquidadoN"))->Caption = QStringLiteral("Liquidado");
    // With the foreign row at 19 the open value goes to 24. Without it, it moves up to 0.8646
    // inch, about 21.96 mm. It is set at each print because the kept report may still have the
    // position of the previous title.
    const double topoAberto = mostra1 ? 24 : 0.8646 * 25.4;
    resumo->findChild<TReportLabel *>(QStringLiteral("lblEmAberto"))->Top = topoAberto;
    resumo->findChild<TReportDBText *>(QStringLiteral("txtEmAberto"))->Top = topoAberto;
    auto *logo = ppHistorico->Band(TBandType::rbPageHeader)->findChild<TReportImage *>(QStringLiteral("imgLogotipo"));
    // Tag marks that the logo has been looked for. It becomes 1 even when no image is returned, so
    // the search is made once per report and not at every print.
    if (logo && logo->Visible && logo->Tag == 0) {
        if (auto imagem = LogotipoEmpresa())
            logo->Picture = *imagem;
        logo->Tag = 1;
    }
    // The preview lives for one print only and is deleted on both the normal and the exception
    // path; the exception still reaches the caller. The report is not deleted with it, as
    // ppHistorico is used again by the next print.
    auto *preview = new TF_Preview(this);
    try {
        preview->Execute(ppHistorico);
    } catch (...) {
        delete preview;
        throw;
    }
    delete preview;
}
