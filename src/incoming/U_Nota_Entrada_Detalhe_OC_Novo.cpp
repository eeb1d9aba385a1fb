/*
 * Shows a dialog for one purchase order line: a header of labels above a read-only grid of
 * invoices with a totals footer. The constructor builds the widgets and prepares the query without
 * opening it. Abre then takes the order line's dataset, copies its texts into the labels, opens
 * the query with the line's order and material, and adds up the rows. The footer asks FooterText
 * for its cells, which reads the sums that Abre left behind. The material label is not filled by
 * Abre, so the caller has to set it.
 */
#include "incoming/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include "db/DataSource.h"
#include "db/Field.h"
#include "module/U_NOVRA.h"
#include "vcl/FormBuilder.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridDetail.h"

#include <QVBoxLayout>

namespace {

// Every invoice linked to the order with the order's lines of the material, newest number first.
const char *const kNotasOrdem =
    "SELECT /*PRG #1754*/ NVL(MN.CODIGO, MC.CODIGO) MODELO, N.ESPECIE, N.SERIE, N.NOTA_ENTRADA, N.DATA_EMISSAO, N.DATA_ENTRADA,\n"
    "       CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'\n"
    "            WHEN N.SITUACAO = 'A' THEN 'ABERTA' WHEN N.SITUACAO = 'C' THEN 'CANCELADA' WHEN N.SITUACAO = 'R' THEN 'DENEGADA'\n"
    "            WHEN N.SITUACAO = 'D' THEN 'DIVERGÊNCIAS' WHEN N.SITUACAO = 'V' THEN 'ADVERTÊNCIAS' ELSE 'FECHADA' END SITUACAO,\n"
    "       N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, IC.QUANTIDADE, M.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO, IC.VALOR_TOTAL\n"
    "  FROM NOVRA_MAT.V_ORDEM_COMPRA_ENTREGUE V\n"
    "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n"
    "  JOIN NOVRA_MAT.ITEM_COMPRA IC ON IC.ANO_ORDEM_COMPRA = V.ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = V.NUMERO_ORDEM_COMPRA\n"
    "       AND IC.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
    "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
    "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD MN ON MN.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
    " WHERE V.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND V.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA\n"
    " ORDER BY N.NOTA_ENTRADA DESC";

// One grid column: the field of the invoice query it shows, its heading and its width. The field
// name must match a column alias of the SELECT above.
struct Coluna {
    const char *campo;
    const char *titulo;
    int largura;
};
// The order matters beyond the display, because FooterText uses the footer's column number as an
// index into this array. QUANTIDADE is entry 9 and VALOR_TOTAL entry 12, counted from 0. The
// headings hold accented letters, hence the conversion from UTF-8 when the columns are added.
const Coluna kColunas[] = {
    {"MODELO", "Mod.", 40},          {"ESPECIE", "Esp.", 40},       {"SERIE", "Série", 40},           {"NOTA_ENTRADA", "Documento", 70},
    {"DATA_EMISSAO", "Emissão", 75}, {"DATA_ENTRADA", "Entrada", 75}, {"SITUACAO", "Situação", 90},   {"CODIGO_FORNECEDOR", "Remetente", 65},
    {"RAZAO_SOCIAL", "Razão Social", 200}, {"QUANTIDADE", "Quantidade", 85}, {"CODIGO_UNIDADE_MEDIDA", "Unid.", 40},
    {"VALOR_UNITARIO", "Unitário", 75}, {"VALOR_TOTAL", "Valor Total", 85},
};

}  // namespace

TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_OC_Novo"));
    SetCaption(QStringLiteral("Notas de Entrada vinculadas ao Item da Ordem de Compra"));
    // The new and save buttons are hidden because the dialog only displays data.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    auto *v = new QVBoxLayout(Panel_Client);
    auto *cabecalho = new TPanel(Panel_Client);
    cabecalho->setObjectName(QStringLiteral("pnCabecalho"));
    TFormBuilder b(cabecalho);
    lblMaterial = b.Rotulo(QString(), "lblMaterial");
    b.Linha();
    // Adds a caption followed by an empty label and returns the empty one, so that Abre can fill
    // in the value later. The lambda holds the builder by reference and must not outlive it.
    auto rotulo = [&b](const QString &texto, const char *nome) {
        b.Rotulo(texto);
        return b.Rotulo(QString(), nome);
    };
    lblOrdem = rotulo(QStringLiteral("Ano / Ordem Compra"), "lblOrdem");
    lblUnitario = rotulo(QStringLiteral("Valor Unitário"), "lblUnitario");
    lblImpostos = rotulo(QStringLiteral("Impostos"), "lblImpostos");
    b.Linha();
    lblFrete = rotulo(QStringLiteral("Frete"), "lblFrete");
    lblAcrescimos = rotulo(QStringLiteral("Acréscimos"), "lblAcrescimos");
    lblDescontos = rotulo(QStringLiteral("Descontos"), "lblDescontos");
    lblTotal = rotulo(QStringLiteral("Valor Total"), "lblTotal");
    b.Linha();
    TGroupBox *quantidade = b.Grupo(QStringLiteral("Quantidade Comprada"), "GrQuantidade", 8);
    // A second builder places the received quantity and the balance inside the group, next to the
    // purchased quantity that gives the group its title.
    TFormBuilder q(quantidade);
    lblComprada = q.Rotulo(QString(), "lblComprada");
    q.Rotulo(QStringLiteral("Quantidade Recebida"));
    lblRecebida = q.Rotulo(QString(), "lblRecebida");
    q.Rotulo(QStringLiteral("Saldo"));
    lblSaldo = q.Rotulo(QString(), "lblSaldo");
    v->addWidget(cabecalho);

    // The query stays closed until Abre supplies its three parameters. In its result a note with
    // DATA_BAIXA_DIVERGENCIA set reads FECHADA even if SITUACAO is 'D', since that test comes
    // first in the CASE. MODELO takes the note's own model and falls back to that of its category.
    Q_Notas = NovaQuery(this, QStringLiteral("Q_Notas"), QString::fromUtf8(kNotasOrdem));
    // Formats are set on each opening, when the fields exist: four decimals for quantities and two
    // for values, the same precision as the footer.
    Q_Notas->AfterOpen = [](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("QUANTIDADE"))->DisplayFormat = QStringLiteral("#,###,###,##0.0000");
        for (const char *c : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            ds->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("#,###,###,##0.00");
    };
    DS_Notas = new TDataSource(this);
    DS_Notas->SetDataSet(Q_Notas);
    auto *grupo = new TGroupBox(Panel_Client, QStringLiteral(" Notas de Entrada "));
    grupo->setObjectName(QStringLiteral("GrNotas"));
    auto *g = new QVBoxLayout(grupo);
    grdNotas = new TcxGrid(grupo);
    grdNotas->setObjectName(QStringLiteral("grdNotas"));
    viewNotas = grdNotas->AddView();
    viewNotas->setObjectName(QStringLiteral("viewNotas"));
    viewNotas->ReadOnly = true;
    // Columns are added in array order, which keeps the view's column numbers equal to the indexes
    // FooterText expects.
    for (const auto &c : kColunas)
        viewNotas->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    viewNotas->ColumnsChanged();
    viewNotas->SetDataSource(DS_Notas);
    g->addWidget(grdNotas, 1);
    // The footer keeps no totals of its own. It calls back with a column number and shows the text
    // it receives.
    footerNotas = new TcxGridFooter(viewNotas, [this](int c) { return FooterText(c); }, grupo);
    footerNotas->setObjectName(QStringLiteral("footerNotas"));
    g->addWidget(footerNotas);
    v->addWidget(grupo, 1);
    resize(1000, 520);
}

// Fills the dialog from the current row of linha, which must be open and contain the fields named
// below. The row is only read, and its cursor is not moved.
void TF_Nota_Entrada_Detalhe_OC_Novo::Abre(TDataSet *linha)
{
    // Uses the field's DisplayFormat if one is set and its plain text otherwise. A caller that
    // wants formatted quantities must therefore set the formats before calling Abre.
    auto texto = [linha](const char *c) {
        TField *f = linha->FieldByName(QString::fromLatin1(c));
        return f->DisplayFormat.isEmpty() ? f->AsString() : FormatFloat(f->DisplayFormat, f->AsFloat());
    };
    lblOrdem->setText(texto("ANO_NUMERO_ORDEM_COMPRA"));
    lblUnitario->setText(texto("VALOR_UNITARIO"));
    lblImpostos->setText(texto("VALOR_IMPOSTOS"));
    lblFrete->setText(texto("FRETE"));
    lblAcrescimos->setText(texto("ACRESCIMO_VALOR"));
    lblDescontos->setText(texto("DESCONTO_VALOR"));
    lblTotal->setText(texto("VALOR_TOTAL"));
    lblComprada->setText(texto("QUANTIDADE"));
    lblRecebida->setText(texto("QUANTIDADE_RECEBIDA"));
    lblSaldo->setText(texto("QUANTIDADE_SALDO"));
    // Closed first so that the new parameters take effect on the next Open, even if the dialog was
    // already filled once.
    Q_Notas->Close();
    Q_Notas->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))->SetValue(linha->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
    Q_Notas->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetValue(linha->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
    Q_Notas->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(linha->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    Q_Notas->Open();
    // Reset before the loop, otherwise a second call would add to the sums of the previous order
    // line.
    m_somaQuantidade = m_somaTotal = 0;
    for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next()) {
        m_somaQuantidade += Q_Notas->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        m_somaTotal += Q_Notas->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    }
    // The loop leaves the cursor past the last row, so it goes back for the grid to start at the
    // first invoice.
    Q_Notas->First();
    // The sums are plain members, so the footer has to be told to repaint.
    footerNotas->update();
}

// Returns an empty text for columns without a sum. Column 9 gives the quantity sum, 12 the value
// sum, and 7 nothing.
QString TF_Nota_Entrada_Detalhe_OC_Novo::FooterText(int coluna) const
{
    // The negative test comes before the cast, because -1 as size_t would become a huge number.
    // Index 13 is already outside the 13 columns. With the query closed there are no sums to show.
    if (coluna < 0 || size_t(coluna) >= std::size(kColunas) || !Q_Notas->Active())
        return QString();
    const QString campo = QString::fromLatin1(kColunas[size_t(coluna)].campo);
    if (campo != QLatin1String("QUANTIDADE") && campo != QLatin1String("VALOR_TOTAL"))
        return QString();
    return campo == QLatin1String("QUANTIDADE") ? FormatFloat(QStringLiteral(",0.0000"), m_somaQuantidade) : FormatFloat(QStringLiteral(",0.00"), m_somaTotal);
}
