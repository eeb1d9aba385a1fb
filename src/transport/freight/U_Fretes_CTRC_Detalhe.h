#pragma once
// "Detalhes Fretes": the editor of the freight-bill list's current bill. Every control edits the
// list's own query; the editor numbers a new bill, derives its CFOP from the parties' states, takes
// price and toll from the price table, computes subtotal, ICMS and total, looks up every coded
// field and refuses a save that lacks what the bill or its CT-e needs. Its page "&Nota Fiscal
// Transportada" lists the notes the bill carries, edited in "Frete CTRC - Notas Fiscais
// Transportadas".
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QHash>
#include <functional>

class TF_Fretes_CTRC;
class TF_Frete_CTRC_Nota;

// The sales parameters the freight-bill screens read, of one company.
struct TParametrosFrete {
    int controlaCtrcEmpresa = 0;
    int utilizaCte = 0;
    int ambienteCte = 0;
    QString serieCte;
    QString observacaoCtrc;
    int icmsPagoTomador = 0;
    QVariant categoriaFreteSaida;
    bool cteProducao() const { return utilizaCte == 1 && ambienteCte == 1; }
};
TParametrosFrete ParametrosFrete(double empresa);

// The number a new bill of the company takes: in CT-e homologation 1 + the largest number over
// its numbering (its own or the companies sharing one), in production the CT-e numbering
// function's, otherwise 1.
double NumeroCTRC(double empresa, const TParametrosFrete &p);
// Its series: the CT-e series in production, else the outgoing-freight order category's, or "U".
QString SerieCTRC(const TParametrosFrete &p);

// Weight in kg at a price per tonne, rounded to 3 then to 2 decimals, each half to even.
double SubtotalFrete(double pesoKg, double precoTonelada);
// Base and total of the bill's values; the ICMS, in cents, enters the total when the payer bears it.
struct TTotalFrete {
    double base = 0;
    double total = 0;
};
TTotalFrete CalculaTotalFrete(double subtotal, double secCat, double despesas, double pedagio, double outros, double icms, int icmsPagoTomador);
// The ICMS of a base at a rate, in cents.
double ValorIcmsFrete(double base, double aliquota);
// The CFOP of a freight between two states (Null without a row).
QVariant NaturezaOperacaoFrete(const QString &ufRemetente, const QString &ufDestinatario);
// The "Condições Especiais de Transpoortes" text of an outgoing note's products ("" without one).
QString CondicoesEspeciaisTransporte(const QVariant &notaSaida, int notaPropria);

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC_Detalhe(QWidget *owner, TF_Fretes_CTRC *lista);
    ~TF_Fretes_CTRC_Detalhe() override;

    TPageControl *PageControl1;
    TTabSheet *tsCTRC, *tsDadosAdicionais, *tsNotas;
    TDBText *txtId, *txtFormulario;
    TDBEdit *edtNumero, *edtSerie;
    TDBDateEdit *edtEmissao, *edtRetorno, *edtPrevisao;
    TDBRadioGroup *rgQuemPaga, *rgTipoPreco, *rgTipoViagem, *rgTipoServico;
    TGroupBox *gbRemetente, *gbDestinatario, *gbConsignatario, *gbVeiculo, *gbComposicao, *gbMercadoria, *gbNotas, *gbSeguradora;
    TDBEdit *edtRemetente, *edtPropRemetente;
    TDBCheckBox *ckPropRemetente;
    TSpeedButton *b_Remetente, *b_PropRemetente;
    TLabel *lblRemetente, *lblEndRemetente, *lblCidRemetente, *lblUfRemetente, *lblCpfRemetente, *lblInscRemetente;
    TDBEdit *edtDestinatario, *edtPropDestinatario, *edtEndDestinatario, *edtCidDestinatario, *edtUfDestinatario;
    TDBCheckBox *ckPropDestinatario;
    TSpeedButton *b_Destinatario, *b_PropDestinatario;
    TLabel *lblDestinatario, *lblCpfDestinatario, *lblInscDestinatario;
    TDBEdit *edtConsignatario, *edtEndConsignatario, *edtCidConsignatario, *edtUfConsignatario;
    TSpeedButton *b_Consignatario;
    TDBText *txtConsignatario;
    TDBEdit *edtTransportadora, *edtVeiculo, *edtMarca, *edtPlaca, *edtUfPlaca, *edtCidadePlaca, *edtCarreta, *edtMotorista, *edtViagem;
    TSpeedButton *b_Transportadora, *b_Veiculo, *b_UfPlaca, *b_CidadePlaca, *b_Motorista, *b_Viagem;
    TDBText *txtTransportadora, *txtVeiculo, *txtMotorista;
    TLabel *lblCidadePlaca;
    TDBEdit *edtPesoFrete, *edtPreco, *edtSubtotal, *edtSecCat, *edtDespesas, *edtPedagio, *edtOutros, *edtSituacao, *edtBase, *edtAliquota,
        *edtIcms, *edtAliquotaReducao, *edtTotal, *edtCfop;
    TSpeedButton *b_Preco, *b_Situacao, *b_Cfop;
    TLabel *lblPreco, *lblValorTonelada, *lblSituacao;
    TDBEdit *edtColeta, *edtEntrega;
    TSpeedButton *b_Coleta, *b_Entrega;
    TLabel *lblColeta, *lblEntrega;
    TDBMemo *memoObservacao;
    TSpeedButton *b_ObservacaoPadrao, *b_CondicoesEspeciais;
    TDBEdit *edtRntrc, *edtSeguradora, *edtApolice, *edtAverbacao;
    TDBComboBox *cbResponsavelSeguro;
    TDBEdit *edtNatureza, *edtQuantidade, *edtEspecie, *edtPesoFatura, *edtM3, *edtTotalFatura;
    TSpeedButton *b_Natureza;
    TLabel *lblNatureza;
    TDBComboBox *cbUnidade;
    TDBGrid *gridNotas;
    TSpeedButton *b_NotaInclui, *b_NotaAltera, *b_NotaExclui;
    TQuery *Q_Notas;
    TUpdateSQL *UPD_Notas;
    TDataSource *DS_Notas;
    TF_Frete_CTRC_Nota *editorNotas = nullptr;

    TParametrosFrete parametros;
    double precoTonelada = 0;
    QVariant naturezaAbertura;
    QVariant precoEntrada;
    bool abrindo = false;
    double numeroProposto = 0;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;

    TDataSet *Frete() const;
    double Empresa() const;
    // The notes of the bill, read again.
    void AbreNotas();

    void RemetenteExit();
    void DestinatarioExit();
    void ConsignatarioExit();
    void PropriedadeExit(bool remetente);
    void PropriedadeClick(bool remetente);
    void CidadeExit(TDBEdit *campo, TLabel *rotulo);
    bool UfPlacaExit();
    void TransportadoraExit();
    void MotoristaExit();
    void VeiculoExit();
    void SituacaoExit();
    void EmissaoExit();
    bool NaturezaExit();
    void PrecoExit();
    void AliquotaExit();
    void SubtotalEnter();
    void Calcula_Total();
    void Frete_Natureza_Operacao(int pagador, const QString &ufRemetente, const QString &ufDestinatario);
    void HabilitaBotoesVeiculo(bool libera);
    void ObservacaoPadrao();
    void CondicoesEspeciais();

    void NotaInclui();
    void NotaAltera();
    void NotaExclui();

private:
    TF_Fretes_CTRC *m_lista;
    QHash<QWidget *, std::function<void()>> m_buscas;  // F3 of a coded field
    // Save checks of the bill, run before it is posted.
    void AntesGravar(TDataSet *ds);
    void falha(const QString &mensagem, TTabSheet *pagina, QWidget *campo, int icone = 0x40);
    void pesquisa(TDBEdit *campo, const QString &sql, int resultado, int campoPadrao);
    void ligaCampos();
};

extern TF_Fretes_CTRC_Detalhe *F_Fretes_CTRC_Detalhe;

// "Frete CTRC - Notas Fiscais Transportadas": one transported note of the editor's bill.
class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe *owner);

    TDBComboBox *cbEspecie;
    TPanel *pnlNFe, *pnlPropria, *pnlTerceiros, *pnlPapel;
    TDBCheckBox *ckPropria;
    TDBEdit *edtNotaSaida;
    TSpeedButton *b_NotaSaida;
    TLabel *lblChave;
    TDBEdit *edtChaveAcesso;
    TDBDateEdit *edtData;
    TDBEdit *edtCfop, *edtSerie, *edtDocumento, *edtBaseIcms, *edtIcms, *edtBaseSt, *edtIcmsSt, *edtProdutos, *edtTotalNf;

    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    // Shows the panels of the note's species and issuer.
    void Paineis();
    void LimparCampos();
    void NotaSaidaExit();
    void PesquisaNotaSaida();

private:
    TF_Fretes_CTRC_Detalhe *m_editor;
    void AntesGravar(TDataSet *ds);
    void NovaNota(TDataSet *ds);
};

extern TF_Frete_CTRC_Nota *F_Frete_CTRC_Nota;
