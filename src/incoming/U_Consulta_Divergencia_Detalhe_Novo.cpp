/*
 * Shows one invoice's divergences in a read-only grid. The constructor prepares the query and
 * binds it through the data source to the grid, but reads nothing: the rows come when the form is
 * opened for an invoice. Row colours are set by a static routine that works on the view it is
 * given.
 */
#include "incoming/U_Consulta_Divergencia_Detalhe_Novo.h"

#include "module/U_NOVRA.h"
#include "vcl/cxGrid.h"

#include <QVBoxLayout>

TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Consulta_Divergencia_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Divergências"));
    resize(760, 420);
    // A null SITUACAO counts as 'P' and stays listed; without the NVL its comparison with 'R'
    // would be unknown and Oracle would drop the row. The NOT EXISTS leaves out a divergence as
    // soon as one occurrence item refers to it. Ordering by the key keeps the list stable between
    // reads.
    Q_Compra = NovaQuery(this, QStringLiteral("Q_Compra"),
                         QStringLiteral("SELECT /*PRG #1754*/ D.ID_NOTA_ENTRADA_DIVERGENCIA, D.TIPO, D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B\n"
                                        "  FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
                                        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                        "   AND NVL(D.SITUACAO, 'P') <> 'R'\n"
                                        "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA_OCORR_ITEM O\n"
                                        "                    WHERE O.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA)\n"
                                        " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA"));
    DS_Compra = new TDataSource(this);
    DS_Compra->setObjectName(QStringLiteral("DS_Compra"));
    DS_Compra->SetDataSet(Q_Compra);

    auto *v = new QVBoxLayout(Panel_Client);
    grd_Conferencia = new TcxGrid(Panel_Client);
    grd_Conferencia->setObjectName(QStringLiteral("grd_Conferencia"));
    view_Conferencia = grd_Conferencia->AddView();
    view_Conferencia->setObjectName(QStringLiteral("view_Conferencia"));
    view_Conferencia->ReadOnly = true;  // nothing is typed or deleted here
    view_Conferencia->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50);
    view_Conferencia->AddColumn(QStringLiteral("OCORRENCIA"), QStringLiteral("Ocorrência"), 440);
    view_Conferencia->AddColumn(QStringLiteral("VALOR_A"), QStringLiteral("Valor A"), 110);
    view_Conferencia->AddColumn(QStringLiteral("VALOR_B"), QStringLiteral("Valor B"), 110);
    view_Conferencia->ColumnsChanged();
    PintaDivergencias(view_Conferencia);
    view_Conferencia->setWordWrap(true);  // the occurrence reads as a memo
    view_Conferencia->SetDataSource(DS_Compra);
    v->addWidget(grd_Conferencia, 1);
}

void TF_Consulta_Divergencia_Detalhe_Novo::Abre(const QVariant &notaEntrada)
{
    // Closing first makes the open run the query anew with this invoice's number, so the same form
    // can be used for one invoice after another.
    Q_Compra->Close();
    Q_Compra->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(notaEntrada);
    Q_Compra->Open();
}

void TF_Consulta_Divergencia_Detalhe_Novo::FormShow()
{
    TF_Single_Form::FormShow();
    view_Conferencia->setFocus();
}

void TF_Consulta_Divergencia_Detalhe_Novo::PintaDivergencias(TcxGridDBTableView *view)
{
    // The colour is decided for the row being painted, read by its number, so the dataset's
    // current record is neither used nor moved. The view's dataset must have a TIPO field; any
    // value but "O", null included, paints black.
    view->TextColor = [](TDataSet *ds, int registro) {
        const QString tipo = ds->rowValue(registro, ds->FieldByName(QStringLiteral("TIPO"))->Index()).toString();
        return tipo == QLatin1String("O") ? QColor(Qt::red) : QColor(Qt::black);
    };
    // The hexadecimal note is in blue, green, red order, the reverse of QColor's arguments: 6A is
    // the blue, 24 the green and 0A the red.
    view->SelectedColor = QColor(0x0A, 0x24, 0x6A);  // $006A240A
    view->SelectedText = Qt::white;
}
