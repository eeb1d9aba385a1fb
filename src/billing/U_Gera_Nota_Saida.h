#pragma once
// "Gera Nota Fiscal": the outgoing notes of one load list made by hand, one client at a time.
// "Gerar Nota" creates an empty note; each item saved through "Detalhes do Produto" takes the
// first free shipped boxes of its product, whose weights make the item's weight, and marks them.
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_DetailGrid.h"
#include "framework/C_Global_Form.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Menus.h"

#include <QList>
#include <functional>

class TF_Gera_Nota_Saida;

// "Detalhes do Produto": one item of the current note, on the screen's item query.
class TF_Gera_Nota_Saida_Produto : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Gera_Nota_Saida_Produto(TF_Gera_Nota_Saida *tela);
    ~TF_Gera_Nota_Saida_Produto() override;

    TDBEdit *DBEdit1;  // product code
    TDBEdit *DBEdit_Quantidade, *DBEdit_Valor, *DBEdit_Desconto;
    TLabel *Label_Produto, *Label_Total;
    TQuery *Q_Produto, *Q_Produto_Nota, *Q_ValorPauta;
    bool sair = false;

    void FormShow() override;
    void B_SairClick(QObject *sender) override;
    void DBEdit1Exit();
    void Valor_Total();
    void abreProduto(double codigo);

private:
    TF_Gera_Nota_Saida *m_tela;
};

class TF_Gera_Nota_Saida : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Gera_Nota_Saida(QWidget *owner = nullptr);
    ~TF_Gera_Nota_Saida() override;

    TQuery *Q_Pedido, *Q_Item_Pedido, *Q_Item_Saida, *Q_Peso_Romaneio;
    TDataSource *DS_Item_Pedido, *DS_Item_Saida;
    TUpdateSQL *Upd_Item_Saida;
    TEdit *Edit2, *Edit3;
    TLabel *Label4, *Label7, *Label8, *Label_PesoRomaneio, *Label_TotalPecas, *Label_TotalQuilos, *Label_Romaneio;
    TcxDateEdit *AdrockDateTimeEdit2;  // "Emissão"
    TcxDateEdit *AdrockDateTimeEdit1;  // "Saída"
    TCheckBox *CheckBox1;              // "Utiliza Pauta"
    TDBGrid *DBGrid1, *DBGrid2;
    TSpeedButton *b_executa, *SpeedButton1, *SpeedButton2, *SpeedButton3, *b_Detalhe;
    TMenuItem *GerarNota1;

    double nota_saida = 0;
    double peso_bruto = 0;
    double peso_liquido = 0;
    double item_saida = 0;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;

    bool distribuicaoConjunta() const;  // the load list's DISTRIBUIR is "C"
    double romaneio() const;
    double empresaRomaneio() const;

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    // One close request, so "Deseja Sair?" is asked once.
    void B_SairClick(QObject *sender) override;
    void AtivaQuery();
    void Atualiza_Totais();
    void Atualiza_Pesos();
    void Edit2Exit();
    void Edit3Exit();
    void PesquisaCliente();
    void PesquisaCategoria();
    void b_executaClick();
    void SpeedButton1Click();
    // The product dialog for one action, released afterwards with the note's totals brought up to date.
    void comDialogo(const std::function<void(TF_Gera_Nota_Saida_Produto *, TQuery *&)> &acao);
    void SpeedButton2Click();
    void SpeedButton3Click();
    void b_DetalheClick();
    void Tributacao();

    // Boxes the item being saved takes, gathered by its save and marked in the same transaction.
    QList<double> caixasDoItem;
    void Q_Item_SaidaBeforePost(TDataSet *ds);
    void marcaCaixas(bool excluindo);

private:
    // Free boxes by `sql` (ids and weights); adds their weights.
    void tomaCaixas(const QString &sql, const QVariantMap &binds, double &bruto, double &embalagem);
    bool m_fechando = false;
};

extern TF_Gera_Nota_Saida *F_Gera_Nota_Saida;
extern TF_Gera_Nota_Saida_Produto *F_Gera_Nota_Saida_Produto;
