/*
 * Shows, in a modal list, the invoices that got no NF-e text, with an optional reason and a hint
 * panel that can be folded out. The caller fills the grid with preencher_grid before showing the
 * form; FormShow then sets the folded state, and the hint button switches between the two heights.
 */
#include "edoc/nfe_txt/U_NFe_Msg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TF_NFe_Msg::TF_NFe_Msg(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_NFe_Msg"));
    SetCaption(QStringLiteral("Atenção"));
    auto *v = new QVBoxLayout(this);
    Label1 = new TLabel(this, QStringLiteral("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:"));
    v->addWidget(Label1);
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColumnCount(3);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The stretch factor gives the grid the spare height, so unfolding the hint does not leave
    // gaps elsewhere.
    v->addWidget(StringGrid1, 1);
    auto *botoes = new QHBoxLayout;
    BitBtn_Dica = new TBitBtn(this, QStringLiteral("Dica >>"));
    BitBtn_Dica->setObjectName(QStringLiteral("BitBtn_Dica"));
    BitBtn_Ok = new TBitBtn(this, QStringLiteral("OK"));
    BitBtn_Ok->setObjectName(QStringLiteral("BitBtn_Ok"));
    botoes->addWidget(BitBtn_Dica);
    botoes->addStretch();
    botoes->addWidget(BitBtn_Ok);
    v->addLayout(botoes);
    Panel_Dica = new TPanel(this);
    Panel_Dica->setObjectName(QStringLiteral("Panel_Dica"));
    auto *p = new QVBoxLayout(Panel_Dica);
    Memo_Dica = new TMemo(Panel_Dica);
    Memo_Dica->setObjectName(QStringLiteral("Memo_Dica"));
    Memo_Dica->setReadOnly(true);
    Memo_Dica->SetLines({QStringLiteral("Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota Fiscal "),
                         QStringLiteral("Eletrônica, por favor, verifique as seguintes situações:"), QString(),
                         QStringLiteral("- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um CEP "),
                         QStringLiteral("cadastrado no sistema;"), QString(),
                         QStringLiteral("- No cadastro de CEP verifique se o campo Cidade está preenchido;")});
    p->addWidget(Memo_Dica);
    v->addWidget(Panel_Dica);
    resize(520, 233);
    BitBtn_Dica->OnClick = [this](QObject *s) { BitBtn_DicaClick(s); };
    BitBtn_Ok->OnClick = [this](QObject *s) { BitBtn_OkClick(s); };
}

// Limits the row count to the rows that exist, so a count above the size of mtx_nota does not read
// past its end.
void TF_NFe_Msg::preencher_grid(const TMnota &mtx_nota, int mtx_linha)
{
    const int linhas = std::min<int>(mtx_linha, int(mtx_nota.size()));
    bool comMotivo = false;
    // All rows are checked before filling, because a single reason gives the whole grid its fourth
    // column; rows without one then show a blank cell there.
    for (int i = 0; i < linhas; ++i)
        comMotivo = comMotivo || (mtx_nota[size_t(i)].size() > 4 && !mtx_nota[size_t(i)][4].isEmpty());
    StringGrid1->setColumnCount(comMotivo ? 4 : 3);
    StringGrid1->setRowCount(linhas);
    StringGrid1->setColumnWidth(0, 100);
    StringGrid1->setColumnWidth(1, 60);
    StringGrid1->setColumnWidth(2, 326);
    if (comMotivo)
        StringGrid1->setColumnWidth(3, 400);
    for (int i = 0; i < linhas; ++i) {
        const QStringList &l = mtx_nota[size_t(i)];
        // Starts at 1 because element 0, the internal number, is not shown: element 1 goes to
        // column 0. A row that is too short gives an empty cell. The table owns the items passed
        // to setItem.
        for (int c = 1; c <= (comMotivo ? 4 : 3); ++c)
            StringGrid1->setItem(i, c - 1, new QTableWidgetItem(c < l.size() ? l[c] : QString()));
    }
}

// Each showing starts folded, with the focus on the hint button and the height matching the hidden
// panel.
void TF_NFe_Msg::FormShow()
{
    TForm::FormShow();
    BitBtn_Dica->setFocus();
    Panel_Dica->hide();
    resize(width(), 233);
}

void TF_NFe_Msg::BitBtn_DicaClick(QObject *)
{
    // The panel's own hidden state serves as the switch, so no separate flag has to be kept in
    // step: hidden leads to 370 and "Dica <<", shown to 233 and "Dica >>".
    const bool mostra = Panel_Dica->isHidden();
    Panel_Dica->setVisible(mostra);
    BitBtn_Dica->setText(mostra ? QStringLiteral("Dica <<") : QStringLiteral("Dica >>"));
    resize(width(), mostra ? 370 : 233);
}

void TF_NFe_Msg::BitBtn_OkClick(QObject *) { Close(); }
