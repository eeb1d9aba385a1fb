#pragma once
// "Atenção": the invoices for which no NF-e text was written, with a hint on what is usually
// missing.
#include "vcl/Controls.h"
#include "vcl/Forms.h"

#include <QStringList>
#include <vector>

class QTableWidget;

// One invoice not written: [0] the internal number, [1] "Nota: ...", [2] "Série: ...",
// [3] "Destinatário: ...", and [4] why, when the layout refused it.
using TMnota = std::vector<QStringList>;

class TF_NFe_Msg : public TForm {
    Q_OBJECT
public:
    explicit TF_NFe_Msg(QWidget *owner = nullptr);
    TLabel *Label1;
    QTableWidget *StringGrid1;
    TBitBtn *BitBtn_Dica;
    TBitBtn *BitBtn_Ok;
    TPanel *Panel_Dica;
    TMemo *Memo_Dica;

    // The grid gets mtx_linha rows of elements [1] to [3] of the first mtx_linha rows (and a fourth
    // column with the reason when any row has one).
    void preencher_grid(const TMnota &mtx_nota, int mtx_linha);
    void FormShow() override;
    void BitBtn_DicaClick(QObject *sender);
    void BitBtn_OkClick(QObject *sender);
};
