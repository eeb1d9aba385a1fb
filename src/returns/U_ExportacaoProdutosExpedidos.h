#pragma once
// "Exportação de Produtos Expedidos": moves shipped boxes (rows of novra_ven.item_pedido_lote)
// from one order to another and back. Either order may live in this database or only in the
// master database, reached over the database link MASTER; a move between the two copies the box
// to the other side. Every move records the label transfer, and a move back cancels that record.
#include "db/Query.h"
#include "framework/C_Global_Form.h"
#include "framework/U_NumEdit.h"
#include "vcl/cxGrid.h"

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget *owner = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    TNumEdit *nedtPedOrigem;
    TSpeedButton *btnPsqPedOrigem;
    TLabel *lblPedidoOrigem;
    TNumEdit *Edt_ItemOrigem;
    TSpeedButton *b_item_origem;
    TLabel *lb_ItemOrigem;
    TcxGrid *cxGridOrigem;
    TcxGridDBTableView *cxGridOrigemDBTableView1;
    TQuery *Q_Origem;
    TDataSource *DS_Origem;

    TNumEdit *nedtPedDestino;
    TSpeedButton *btnPsqPedDestino;
    TLabel *lblPedidoDestino;
    TNumEdit *Edt_ItemDestino;
    TSpeedButton *b_item_destino;
    TLabel *Lb_ItemDestino;
    TcxGrid *cxGridDestino;
    TcxGridDBTableView *cxGridDestinoDBTableView1;
    TQuery *Q_Destino;
    TDataSource *DS_Destino;

    QWidget *Panel4, *Panel3, *Panel5;  // the origin side, the destination side, the move buttons
    TSpeedButton *btnOrigemDestino;
    TSpeedButton *btnOrigemDestinoTodos;
    TSpeedButton *btnDestinoOrigem;
    TSpeedButton *btnDestinoOrigemTodos;

    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoOrigem = 0;
    double nSeqItemPedidoDestino = 0;
    double nTodos = 0;
    QString link_PedidoOrigem;
    QString link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    bool executandoDevolucao = false;
    double pedidoDevolvido = 0;  // the returned order the return wizard hands over: invoiced, and still an origin
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &action) override;

    void nedtPedOrigemExit();
    void nedtPedDestinoExit();
    void btnPsqPedOrigemClick();
    void btnPsqPedDestinoClick();
    void Edt_ItemOrigemExit();
    void Edt_ItemDestinoExit();
    void b_item_origemClick();
    void b_item_destinoClick();
    void btnOrigemDestinoClick();
    void btnOrigemDestinoTodosClick();
    void btnDestinoOrigemClick();
    void btnDestinoOrigemTodosClick();
    void HabilitarBotoesTransferencia();

    void TransferirCaixas(TcxGridDBTableView *ListaDe, TcxGridDBTableView *ListaPara, double PedidoDe, double PedidoPara, double ItemPara,
                          const QString &LinkDe, const QString &LinkPara, bool Todos);
    bool RemoverControleEtiquetaRetorno(const QString &NumeroCaixa, double PedidoDe, double PedidoPara);

    // The NF-e cancellation's transfer: every box of the origin goes to the destination as the
    // form opens (composite or similar products: by hand); vFinalizadaTransferencia then tells
    // whether the origin is left without boxes.
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    // Its undo, without showing the form: the boxes that transfer recorded go back. False when
    // composite or similar products still have transferred boxes on the destination.
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    // The order has an item of a composite product (by load-list composition or a virtual one),
    // or of a similar product; in this database.
    static bool PossuiComposicao(double pedido);
    static bool PossuiSimilar(double pedido);

    // The statements of a box list, in this database or over the link.
    static QString TextoLista(bool remoto);

private:
    bool mostrando() const;
    void foca(QWidget *w);
    void escolheProduto(bool origem);
    void pesquisaPedido(bool origem);
    void pesquisaProduto(bool origem);
    void ramoCancelamento();
    void abreOrigemTodos();
};

extern TF_ExportacaoProdutosExpedidos *F_ExportacaoProdutosExpedidos;
