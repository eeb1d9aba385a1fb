#pragma once
// "Titulo Adiantamento" of the supplier XML import: the issuer's open advance and contract titles
// (the import form's own query); the selected settled ones become advance rows of its payables.
#include "framework/C_DetailGrid.h"

class TDBGrid;
class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(QWidget *owner, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *importacao);

    double rVALOR_TOTAL = 0;  // the document total given by the opener
    TDBGrid *DBGrid1;
    TSpeedButton *btnAdicionaVencimento;

    void btnAdicionaVencimentoClick(QObject *sender);
    double SomaTitulosSelecionados();
    void DBGrid1TitleClick(QObject *sender, int column);
    void FormShow() override;

private:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *m_importacao;
    bool jaNosVencimentos(const QVariant &sequencialTitulo) const;
    // The grid's current row is no choice of the clerk's: the list opens and reopens unselected.
    void semSelecao();
};

extern TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 *F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3;

// Opens the picker modally over the import form's advance query, for the document total.
void SelecionaAdiantamentosImportacao(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *importacao, double valorTotal);
