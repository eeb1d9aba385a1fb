#pragma once
// The load-list assembly screens the order list opens with "&Gerar Romaneio": the closed orders
// offered (left) are moved into one load list (right) and out again, the load list's loading
// sequence is arranged, and the load list is released to the expedition. The loading-order form
// (TF_AdicionaPedidoRomaneioCarregamento, for companies that work with a loading order) and the
// assignment form (TF_AdicionaPedidoRomaneio) share the screen and the steps; where they differ,
// the base asks Carregamento().
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "vcl/DBGrids.h"

#include <vector>

class TF_DigitacaoPedido;

class TMontagemRomaneio : public TF_Single_Form5 {
    Q_OBJECT
public:
    TMontagemRomaneio(QWidget *owner, bool carregamento);

    bool Carregamento() const { return m_carregamento; }

    // Toolbar
    TSpeedButton *b_Enviar;
    TSpeedButton *b_Romaneio;
    // Top panel
    TCheckBox *CHK_FiltroData;
    TDateTimePicker *EDT_DataInicial;
    TDateTimePicker *EDT_DataFinal;
    TButton *B_Filtrar;
    TRadioGroup *rdgNomeSocialRazaoSocial;
    TCheckBox *chkMeusPedidos = nullptr;  // assignment form only
    TLabel *lblObservacoes;
    TEdit *Edit1;
    // Lists and buttons
    TGroupBox *grpPedidos;
    TGroupBox *grpRomaneio;
    TDBGrid *DBGrid1;
    TDBGrid *DBGrid2;
    TButton *b_Adiciona_Todos;
    TButton *b_Adiciona;
    TButton *b_Remove_Todos;
    TButton *b_Remove;
    TButton *b_Sobe;
    TButton *b_Desce;
    TLabel *Label4;  // counter
    TLabel *Label5;  // weight
    // Queries: the candidates, the four texts they run, the load list.
    TQuery *Q_Pedidos;
    TQuery *Q_PedidosRegiao;
    TQuery *Q_PedidosEquipe;
    TQuery *Q_PedidoRegiaoFiltroData;
    TQuery *Q_PedidoEquipeFiltroData;
    TQuery *Q_Pedido_Romaneio;
    TDataSource *DS_Pedidos;
    TDataSource *DS_Pedido_Romaneio;

    // Form state
    QString FSQLRomaneio;
    bool FIsRegiao = false;
    bool FIsEquipe = false;
    QString clausula_in;
    QString sequencial_romaneio;
    int ordem = 0;
    int ordem_carregamento = 0;
    int count = 0;
    bool existe_romaneio = false;
    QString vFiltro_digitacao_pedido;
    // The orders of one add, from index 1; grows as the add needs.
    std::vector<double> sequencialPedidosIncluir;

    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;

    // Lists
    void AbrePedidos();           // the candidates again, with the list's company, period, team or region
    void AbrePedidoRomaneio();    // the load list in work again
    void AtualizaContador();
    void AtualizaPeso();          // the weight of the orders in clausula_in
    double PesoRomaneio(const QString &lista);
    void AtualizaBotaoRomaneio();
    void CliqueTitulo(TDBGrid *grid, int coluna);
    void rdgNomeSocialRazaoSocialPropertiesChange();
    void CHK_FiltroDataClick();
    void B_FiltrarClick();
    void chkMeusPedidosClick();
    void Q_PedidosAfterOpen();
    void Q_Pedido_RomaneioAfterOpen();
    void Q_Pedido_RomaneioAfterScroll();

    // Adding and removing
    void b_AdicionaClick();
    void b_Adiciona_TodosClick();
    void b_RemoveClick();
    void b_Remove_TodosClick();
    void b_RomaneioClick();
    // False when the add stops (the picker cancelled, a refused load list).
    bool CriaRomaneio();
    QString ObjetoCustoPedido(double pedido);
    void ValidaObjetoCustoRomaneio(const QString &lista, const QString &romaneio);
    // Writes orders 1..n of sequencialPedidosIncluir into the load list; in the loading-order form
    // each also takes loading order L (negative: left as it is). Returns how many were written.
    int GravaPedidosRomaneio(int n, int L, const QString &romaneio, const QString &lista);
    void AtualizaOrdemCarregamento(double pedido, int ordemCarregamento);
    void VerificaPermissaoRoteirizacao(const QString &romaneio);
    void BloqueiaRomaneioIntegrado(const QString &romaneio);
    bool RomaneioIntegradoBloqueado(const QString &romaneio, QString *roteirizador = nullptr);

    // Loading order and release
    void b_SobeClick();
    void b_DesceClick();
    void ReposicionaRegistro();
    void b_EnviarClick();

    // The SQL of a candidate variant and of the load list, as this form runs them.
    QString SqlCandidatos(bool equipe, bool filtroData) const;
    QString SqlPedidoRomaneio() const;

protected:
    TF_DigitacaoPedido *lista() const;
    void fimDaInclusao();
    void fechaRomaneio();
    void renumeraPorPosicao();
    int maiorOrdem();
    void incluiPedido(int k, double pedido);
    bool romaneioTemMarchant(const QString &romaneio);
    void removeMarcados(const std::vector<TBookmark> &marcados);
    QString listaDoRomaneio();

private:
    const bool m_carregamento;
    int m_m0 = 0;
    // The load list in work is integrated with the routing service and the user may not change it.
    bool m_integradoBloqueado = false;
    void defineParametros(TQuery *q);
    void aplicaCandidatos(TQuery *variante);
};

class TF_AdicionaPedidoRomaneio : public TMontagemRomaneio {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneio(QWidget *owner = nullptr);
};

class TF_AdicionaPedidoRomaneioCarregamento : public TMontagemRomaneio {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(QWidget *owner = nullptr);
};

extern TF_AdicionaPedidoRomaneio *F_AdicionaPedidoRomaneio;
extern TF_AdicionaPedidoRomaneioCarregamento *F_AdicionaPedidoRomaneioCarregamento;

// Registers both forms with the order list's "&Gerar Romaneio" (done when the module loads).
void RegistraMontagemRomaneio();
