#pragma once
// "Detalhes da Distribuição Financeira": one distribution line of an incoming item, on the item
// editor's Q_Objeto_Custo_Empenho: its commitment (the ledger account under the unified chart),
// asset and cost object, value, fuel and service orders, with the item's totals. The item editor
// checks the line when it is stored.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

#include <QVariant>

class TDataSource;

namespace nota_entrada {
// The accounts a line of an item may take under the unified chart: active financial commitments
// of an expense or non-operating group whose number is a last-level account of company :EMPRESA
// (or of a company it is a branch of), within the referenced-invoice rule for the item's
// material. Columns "Descrição" and "Conta Contábil"; binds EMPRESA, REFERENCIADA,
// SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL.
QString sqlContasDoItem();
}  // namespace nota_entrada

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo() override;

    TGroupBox *GroupBox1 = nullptr;  // "Destino"
    TLabel *Label2 = nullptr;        // "Conta Contábil" / "Empenho"
    TDBEdit *DBEdit2 = nullptr;      // CODIGO_EMPENHO
    TSpeedButton *b_empenho = nullptr;
    TDBText *DBText2 = nullptr;
    TLabel *Label6 = nullptr;    // "Bem"
    TDBEdit *DBEdit4 = nullptr;  // CODIGO_BEM
    TSpeedButton *b_equipamento = nullptr;
    TDBText *DBText5 = nullptr;
    TLabel *Label1 = nullptr;    // "Objeto Custo"
    TDBEdit *DBEdit1 = nullptr;  // CODIGO_OBJETO_CUSTO
    TSpeedButton *b_objeto_custo = nullptr;
    TDBText *DBText1 = nullptr;
    TPanel *PNtopo = nullptr;
    TDBEdit *DBEdit3 = nullptr;  // VALOR
    TDBText *DBText3 = nullptr, *DBText4 = nullptr;  // distributed, to distribute
    TGroupBox *gpbFrotas = nullptr;
    TDBEdit *edtQuantidadeComb = nullptr, *edtKMAtual = nullptr;
    TGroupBox *grpManutencaoIndustrial = nullptr;
    TDBEdit *DBEditQTOS = nullptr, *DBEditNROS = nullptr;
    TSpeedButton *b_pesquisaOrdemServicoFrotas = nullptr;
    TDBText *DBTextDescOS = nullptr;
    TGroupBox *gpOrdemServicoFrotas = nullptr;
    TDBEdit *DBEdit5 = nullptr, *DBEdit6 = nullptr;
    TSpeedButton *b_OrdemServicoFrotas = nullptr;
    TDBText *DBText6 = nullptr;

    TQuery *Q_INFORMAR_EQUIPAMENTO = nullptr, *Q_ObjCusto = nullptr, *Q_ContaContabil = nullptr;
    int plano_contas_unificado = 0;
    // What the last showing laid out: the line rules apply to the rows and groups shown.
    bool mostraBem = false, mostraFrotas = false, mostraManutencao = false;

    void Liga(TDataSource *linhas, TDataSource *totais);
    void FormShow() override;
    void B_NovoClick(QObject *sender) override;
    void Atualiza_Valores();
    void verifica_conta_contabil(const QVariant &codigo_empenho);
    void b_empenhoClick(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void b_objeto_custoClick(QObject *sender);
    void DBEdit1Exit(QObject *sender);
    void b_equipamentoClick(QObject *sender);
    void DBEdit4Exit(QObject *sender);
    void b_pesquisaOrdemServicoFrotasClick(QObject *sender);
    void DBEditNROSExit(QObject *sender);
    void b_OrdemServicoFrotasClick(QObject *sender);
    void DBEdit6Exit(QObject *sender);
    void DBEdit3Exit(QObject *sender);

    // The commitment's query of the current mode (direct application, unified chart,
    // commitments) with its binds; `exit` filters by :EMPENHO instead of listing.
    QString sqlEmpenho(bool exit, QVariantMap &binds) const;

private:
    void desenha(bool bem);
    void travaDespesa(bool trava);
};

extern TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo *F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
