#pragma once
// "Assistente - Devolução Mercadoria": leads the clerk through the processing of one return
// prepared on the host's return screen, page by page as the return's kind calls for. The whole
// return is one unit of work: the wizard opens it when it is shown, every step works inside it,
// "&Concluir" keeps it and "&Cancelar" undoes it. It also holds the header of the re-billing
// order (Q_Pedido) that the return order entry edits.
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/U_NumEdit.h"
#include "vcl/Controls.h"

#include <QStackedWidget>
#include <array>
#include <functional>

class TDatabase;

class TF_DevolucaoMercadoriaAssistente : public TForm {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoriaAssistente(QWidget *owner = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    static constexpr int kPaginas = 12;

    QStackedWidget *Notebook1;
    std::array<QWidget *, kPaginas> Pagina{};
    std::array<TSpeedButton *, kPaginas> Voltar{};    // "< &Voltar" of each page
    std::array<TSpeedButton *, kPaginas> Avancar{};   // the forward button ("&Avançar >" or "&Concluir")
    std::array<TSpeedButton *, kPaginas> Cancelar{};  // "&Cancelar"
    TSpeedButton *SpeedButton2;   // page 0 forward
    TSpeedButton *SpeedButton3;   // page 1 forward

    // Page actions.
    TSpeedButton *B_GerarPedido;      // 0: "&Atualiza Pedido Devolvido"
    TSpeedButton *B_Instrucao;        // 1: "&Instrução"
    TSpeedButton *SpeedButton6;       // 2: integral instruction
    TSpeedButton *B_BaixaTitulo;      // 3: "&Baixa Título"
    TSpeedButton *b_Pedido;           // 4: "&Gerar Pedido"
    TSpeedButton *B_Instrucao5;       // 5: "&Instrução"
    TSpeedButton *B_PesquisaMotivo;   // 6: search of reasons
    TSpeedButton *B_Motivos;          // 6: the register of reasons
    TSpeedButton *B_TituloReceber;    // 7: "&Título a Receber"
    TSpeedButton *B_Exportacao;       // 8: "Exportação dos Produtos Expedidos"
    TSpeedButton *B_ExportacaoManual; // 8: "Exportação dos Produtos - Manual"
    TSpeedButton *B_Instrucao9;       // 9: "&Instrução"
    TSpeedButton *B_TituloPagar9;     // 9: "&Título Pagar"
    TSpeedButton *B_PesquisaPedido;   // 10: search of orders

    TNumEdit *CurrencyEdit1;   // reason code
    TLabel *Label16;           // the reason's description
    TNumEdit *CurrencyEdit2;   // order for the abatement (filled by its search only)
    TRadioGroup *cxRadioGroup1;  // page 11: "Instrução" / "Título a Pagar"

    // The header of the re-billing order.
    TQuery *Q_Pedido;
    TUpdateSQL *UPD_Pedido;
    TDataSource *DS_Pedido;
    TQuery *Q_Verifica_Categoria;
    TQuery *Q_ValidaPedido;

    int v_controla_numeracao_pedido = 0;
    double pedido = 0;
    double sequencial_pedido_abatimento = 0;
    bool titulo_devolucao = false;
    bool atualiza_item = false;
    double gerou_titulo = 0;
    QString tipo_devolucao;

    // The steps of the return that other screens carry out. Each gives whether it succeeded (the
    // payable-title step gives the title made, 0 for none); a step that fails by raising counts
    // as ended for the button enabling that follows it.
    struct Passos {
        std::function<bool()> atualizaPedidoDevolvido;
        std::function<void()> registraDevolucao;
        std::function<void()> instrucao;
        std::function<void()> instrucaoIntegral;
        std::function<void()> baixaTitulo;
        std::function<void()> gerarPedido;
        std::function<void()> tituloReceber;
        std::function<double()> tituloPagar;
        std::function<void()> exportacaoProdutos;
        std::function<void()> exportacaoManual;
    } passos;

    int PaginaAtual() const { return Notebook1->currentIndex(); }
    // The return kind and extent chosen on the return screen.
    int Tipo() const;
    bool Integral() const;
    // Whether the unit of work of this showing is still open.
    bool UnidadeAberta() const { return m_unidade != Unidade::Nenhuma; }

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;

    void AvancarClick(int pagina);
    void VoltarClick(int pagina);
    void CancelarClick(int pagina);
    void Conclui();

    void CurrencyEdit1Exit();
    void PesquisaMotivo();
    void CurrencyEdit2Exit();
    void PesquisaPedidoAbatimento();

    // The header of a new re-billing order and its checks on every save; "&Gerar Pedido" and
    // "&Atualiza Pedido Devolvido"; the box transfer of page 8.
    TQuery *Q_PedidoAgrupado;
    void Q_PedidoAfterInsert(TDataSet *ds);
    void Q_PedidoBeforePost(TDataSet *ds);
    void b_PedidoClick();
    bool B_GerarPedidoClick();
    // Records the return and the returned quantities and discounts on the returned order.
    void RegistraDevolucao();
    // The finance and stock steps: the instructions (pages 1, 5 and 9; the integral one of page 2),
    // the settlement of the client's titles, the receivable title, the payable title (the title
    // made, 0 for none) with its link to the return, and the two moves of shipped goods of page 8.
    void InstrucaoClick(bool integral);
    void B_BaixaTituloClick();
    void B_TituloReceberClick();
    double TituloPagarPasso();
    void B_ExportacaoClick();
    void B_ExportacaoManualClick();
    // The column of the return screen's finance parameters that gives an instruction step's
    // default; empty when the step has none.
    QString ColunaInstrucaoPadrao(bool integral) const;
    // The order whose titles the instruction lists: the abatement order, the grouping order or
    // the returned one.
    double PedidoDosTitulos();
    // A column of the first grouping row of the returned order; semLinha when it has none.
    QVariant PedidoAgrupado(const QString &coluna, const QVariant &semLinha);

    // Button states after the steps.
    void AposAtualizaPedido(bool ok);
    void AposInstrucao();
    void AposInstrucaoIntegral();
    void AposBaixaTitulo();
    void AposGerarPedido();
    void AposTituloReceber();
    void AposTituloPagar(int pagina, double titulo);

private:
    void vai(int pagina);
    void abreUnidade();
    void desfazUnidade();
    void esvaziaItensDevolvidos();
    void rodaPasso(const std::function<void()> &passo, const std::function<void()> &depois);
    void tituloPagar(int pagina);
    QString selecaoPedidosAbatimento() const;

    enum class Unidade { Nenhuma, Transacao, Savepoint };
    Unidade m_unidade = Unidade::Nenhuma;
    TDatabase *m_db = nullptr;
};

extern TF_DevolucaoMercadoriaAssistente *F_DevolucaoMercadoriaAssistente;
