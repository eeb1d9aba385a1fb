#pragma once
// The way into the freight bills from the invoiced notes: "Opções" (open the load list's bills or
// generate new ones) and "Gerar Frete", which gathers sender, price, cargo nature, payer, carrier,
// weights and observation for the selected notes and has the database create the bills.
#include "framework/C_Filter.h"
#include "framework/C_Global_Form.h"
#include "framework/U_NumEdit.h"

#include <vector>

// What the freight screens read of the billing workspace's open forms.
struct TNotasFrete {
    double romaneio = 0;
    QString frete;  // the load list's freight modality ("E" paid by the sender)
    double empresa = 0;
    struct Nota {
        double sequencial = 0;
        double pedido = 0;
    };
    std::vector<Nota> notas;  // the selected notes, in grid order
};
TNotasFrete NotasFreteSelecionadas();

class TF_Nota_Faturada_CTRC : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_CTRC(QWidget *owner = nullptr);
    TRadioGroup *rgOpcao;
    void SpeedButton2Click(QObject *sender) override;
};

class TF_GerarFrete : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarFrete(QWidget *owner = nullptr);
    ~TF_GerarFrete() override;

    TNumEdit *edtEntidade;
    TSpeedButton *b_Entidade;
    TLabel *lblNomeEntidade, *lblUF;
    TGroupBox *gbComposicao;
    TRadioGroup *rgPagador;
    TNumEdit *edtPrecoFrete;
    TSpeedButton *b_PrecoFrete;
    TLabel *lblPrecoFrete, *lblTipoFrete;
    TNumEdit *edtValorTonelada;
    TNumEdit *edtNatureza;
    TSpeedButton *b_Natureza;
    TLabel *lblNatureza;
    TNumEdit *edtPesoNotas, *edtQtdeItens, *edtConsiderarPeso;
    TEdit *edtTransportadora;
    TSpeedButton *b_Transportadora;
    TLabel *lblTransportadora;
    TGroupBox *gbComposicaoAutomatica;
    TRadioGroup *rgTipoFrete;
    TNumEdit *edtNatureza2;
    TSpeedButton *b_Natureza2;
    TLabel *lblNatureza2;
    TMemo *memoObservacao;
    TButton *b_GerarFrete, *b_ObservacaoPadrao, *b_ObservacaoTransporte;

    int calcula_frete_automatico = 0;
    int aceita_obs_subcontrato = 0;
    TNotasFrete entrada;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;

    void EntidadeExit();
    void PrecoFreteExit();
    void NaturezaExit(TNumEdit *campo, TLabel *rotulo);
    void TransportadoraExit();
    void PesquisaEntidade();
    void PesquisaPrecoFrete();
    void PesquisaNatureza(TNumEdit *campo, TLabel *rotulo);
    void PesquisaTransportadora();
    void ObservacaoPadrao();
    void ObservacaoTransporte();
    void GerarFrete();
};

extern TF_GerarFrete *F_GerarFrete;

// "Gerar Frete" modally, released afterwards.
void AbreGerarFrete(QWidget *owner);
