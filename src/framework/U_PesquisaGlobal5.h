#pragma once
// The look-up dialog of the second family: the search button in the toolbar, a ROWID column
// returned without being shown, and a search that closes the dialog when it finds one row.
#include "framework/U_PesquisaGlobal2.h"

class TF_PesquisaGlobal5 : public TPesquisaPorSQL {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner = nullptr);

    TSpeedButton *B_Localiza;
    int Tag = 0;  // 1 with the search panel

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField = QString());

    void FormShow() override;
    void B_LocalizaClick(QObject *sender);
    void QueryAfterOpen(TDataSet *dataSet);

protected:
    bool pesquisa() override;
    void preparaPainel(pgStyle style, int defaultField, int defaultOperator) override;
    QWidget *botaoPesquisa() const override { return B_Localiza; }
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;

// F_PesquisaGlobal5 over a statement whose binds are set by name before it opens: the chosen
// row's value of the result column, Null when nothing was chosen.
QVariant PesquisaGlobal5(const QString &sql, const QVariantMap &binds, int resultField, int defaultField, int defaultOperator,
                         pgStyle style = pgWordSearch, const QString &orderField = QString());
