#pragma once
// "Detalhes Ordem Compra": one purchase order linked to the detail's note, on the detail's
// Q_Ordem_Compra_Entregue. The clerk types or searches (F3) the order's document number; saving
// writes the link and, when the configuration generates items, the order's items with it, in one
// unit of work, and then sets the note's totals from its orders.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Ordem_Novo(QWidget *owner = nullptr);

    TDBEdit *DBEdit1;  // "Ordem Compra" (NUMERO_ORDEM)
    TSpeedButton *b_pesquisa;
    TLabel *lblData;      // "Data"
    TLabel *lblProcesso;  // "Processo Compra"
    TLabel *lblValor;     // "Valor"
    TMenuItem *Enter1;    // hidden, Enter: the field's exit rule

    void FormShow() override;
    void b_pesquisaClick(QObject *sender);
    void DBEdit1Exit(QObject *sender);
    void Enter1Click(QObject *sender);
    void B_GravaClick(QObject *sender) override;
    void B_NovoClick(QObject *sender) override;
    // The link saved with the order's items (when the note generates them) in one unit of work,
    // then the detail's items read again and the note's totals set from its orders. False when
    // nothing was generated because the configuration or the hidden items tab says so.
    bool GeraItemEntrada();
    void atualizaDados();

private:
    void limpaRotulos();
    // The note generates its items from its orders (configuration and visible items tab).
    bool geraItens() const;
};

extern TF_Nota_Entrada_Detalhe_Ordem_Novo *F_Nota_Entrada_Detalhe_Ordem_Novo;

// The statement parts the link list, the editor and the post check share.
namespace ordem_compra {
// The payment term of an order OC: its quoted condition, else its own payment days (40 chars).
QString prazoPagamento();
// The outer joins that lead from an order OC to its quoted payment condition CP.
QString joinsCondicaoPagamento();
// "<column> IN (...)": the suppliers of the family of the key bound as :CGC_CHAVE.
QString familiaFornecedor(const QString &coluna);
// The index factor of an order OC at the note's issue date bound as :DATA_EMISSAO (1 for 0 or none).
QString fatorIndice();
}  // namespace ordem_compra
