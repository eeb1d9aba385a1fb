#pragma once
// "Distribuição": splits the order of a meat trader's load list among the trader's clients, one
// distribution (client, payment condition) with its items (product, quantity, price) per client,
// until the order's quantities are used up. The billing run makes the notes from these rows.
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_DetailGrid.h"
#include "framework/C_Global_Form.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <functional>

class TF_DistribuicaoMarchant;

// A condition that holds when the client in `coluna` is not blocked: the row with the greatest id
// among its history rows of the latest date decides.
QString CondicaoClienteNaoBloqueado(const QString &coluna);
// A number typed into a plain edit; 0 when it is none.
double NumeroDigitado(const QString &texto);
// A data-aware edit of `coluna` as a labelled row of a dialog's form.
TDBEdit *CampoDeDados(QWidget *pai, class QFormLayout *layout, TDataSource *ds, const QString &nome, const QString &rotulo, const QString &coluna);

// "Detalhes Distribuição": one item of the distribution, on the screen's item query.
class TF_DistribuicaoMarchantDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_DistribuicaoMarchantDetalhe(TF_DistribuicaoMarchant *tela);

    TDBEdit *DBEdit_Produto;
    TLabel *Label_Produto;
    TDBEdit *DBEdit_Quantidade;
    TDBEdit *DBEdit_Valor;
    TDBEdit *DBEdit_Peso = nullptr;  // by weight only
    TQuery *Q_Produto;               // the product's remaining quantity in the order
    QString produtoInicial;          // the product code the dialog started with

    void FormShow() override;
    virtual void DBEdit_ProdutoExit();
    virtual void DBEdit_QuantidadeExit();

protected:
    TF_DistribuicaoMarchant *m_tela;
    void abreProduto(const QString &codigo);
};

class TF_DistribuicaoMarchant : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DistribuicaoMarchant(QWidget *owner = nullptr, bool porPeso = false);
    ~TF_DistribuicaoMarchant() override;

    TQuery *Q_Pedido, *Q_Produto, *Q_Distribuicao, *Q_ItemDistribuicao;
    TDataSource *DS_Pedido, *DS_Produto, *DS_ItemDistribuicao;
    TUpdateSQL *Upd_Distribuicao, *Upd_ItemDistribuicao;
    TLabel *Label_Pedido, *Label_Agente, *Label_CondicaoPedido;
    TEdit *Edit_Cliente, *Edit_Condicao, *Edit_Distribuicao;
    TLabel *Label_Cliente, *Label_Condicao, *Label_Distribuicao;
    TSpeedButton *b_executa, *b_adiciona, *b_modifica, *b_exclui, *b_desfaz, *b_pesquisaDistribuicao;
    TDBGrid *DBGrid_Produto = nullptr, *DBGrid_Itens;  // "A Distribuir" by quantity
    // "A Distribuir" by weight, with the band "Média Peso".
    class TcxGrid *grdProdutoPeso = nullptr;
    class TcxGridDBBandedTableView *viewProdutoPeso = nullptr;
    TMenuItem *Executa1;
    TF_DistribuicaoMarchantDetalhe *Detalhe = nullptr;

    double quantidade = 0;
    double sequencial_condicao = 0;
    double sequencial_distribuicao = 0;

    bool porPeso() const { return m_peso; }
    double pedido() const;
    double cliente() const;
    double distribuicaoDigitada() const;

    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void B_SairClick(QObject *sender) override;

    void AbreDistribuicao(double id, double cliente, double pedido);
    void AbreItens(double id);
    double PreencheDistribuicao(const QString &condicao, double cliente);
    bool LocalizaDistribuicao(double cliente, double pedido);
    void VerificaItens(bool saindo, double id);
    virtual bool Grava();
    void Atualiza();

    virtual void Edit_ClienteExit();
    virtual void Edit_CondicaoExit();
    void Edit_DistribuicaoExit();
    virtual void b_executaClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    // "Modifica" and "Exclui": the header saved first, then `acao` on the item the grid stood on.
    void noItemAtual(const std::function<void()> &acao);
    void b_desfazClick();
    void PesquisaCliente();
    void PesquisaCondicao();
    void PesquisaDistribuicao();

    // Order quantity of each product, minus what the order's distributions already hold.
    virtual QString sqlProdutos() const;
    // The same for one product code, of the item dialog.
    virtual QString sqlProdutoDialogo() const;

protected:
    void montaTela();
    virtual QString sqlClientes() const;
    bool clienteValido(double cliente);
    // The condition's key when it may be used by the client; 0 when not.
    double condicaoPermitida(const QString &codigo, double cliente, QString *descricao);
    void postaDistribuicao();
    void antesDePostarItem(TDataSet *ds);
    virtual void preencheDistribuicao(TDataSet *ds, double cliente);
    bool m_peso;
    QWidget *m_cabecalho = nullptr;
};

extern TF_DistribuicaoMarchant *F_DistribuicaoMarchant;
extern TF_DistribuicaoMarchantDetalhe *F_DistribuicaoMarchantDetalhe;
