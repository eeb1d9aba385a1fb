#pragma once
// "Modalidade de Pagamento": the form that edits one payment modality of a payable title. It has
// no dataset of its own: its controls edit the title editor's modality query, one bank tab per
// paying bank, each with the inner pages of its payment forms. The tabs, pages and the controls
// the bank rules address are built from the tables of U_Titulo_Pagar_Detalhe_Modalidade_Mapa.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Formas.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Mapa.h"
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QDate>

class TComPort;
class TComDataPacket;
class TRxMemoryData;

// A collection (bills and tributes) barcode cut into its parts.
struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1, linhaDigitavelBloco2, linhaDigitavelBloco3, linhaDigitavelBloco4;
    QDate DataVencimento;  // null: none
    double Valor = 0;
};

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(QWidget *owner = nullptr);

    TSpeedButton *B_AtualizaCadForn;
    TSpeedButton *B_Leitor;
    TPanel *pnlBanco;
    TDBEdit *dbeCodBancoModalidade;
    TSpeedButton *psqBancoModalidade;
    TSpeedButton *btnCadastrarBancos;
    TDBText *txtBancoModalidade;
    TPageControl *PageControl1;
    TPanel *pnlObservacao;  // Santander: the title's observation for the bank
    TDBMemo *memObservacaoPagfor;

    TQuery *Q_ModalidadePagFor, *Q_FinalidadeDocPagto, *Q_CompTipoServicoPagto, *Q_FinalidadeTedPagto;
    TDataSource *DS_ModalidadePagFor, *DS_FinalidadeDocPagto, *DS_CompTipoServicoPagto, *DS_FinalidadeTedPagto;
    TQuery *Q_EmpresaLocal;

    QString SQL_TipoDocUnb, SQL_FilialCitiBank;
    QString V_ModalidadePagamento;
    QString leiaute_pagfor;
    double NovoCodBanco = 0;

    // Binds every data control of the form to the modality rows.
    void LigaDados(TDataSource *modalidade, TDataSource *titulo);
    // The tab of the current paying bank, then the bank's mapping.
    void MostraTabBanco();
    // Pages, panels, captions and the columns that follow the paying bank and payment form.
    void MapeiaModalidadeCNAB();
    void AbreListasModalidadeBanco();
    void B_AtualizaCadFornClick();
    void AtualizaContaFornecedor();

    // The bank tab that is shown (nullptr when none).
    TTabSheet *AbaVisivel() const;
    template <class T = QWidget>
    T *Controle(const QString &nome) const { return findChild<T *>(nome); }

    // Work of the barcode, PIX, per-bank and favoured-default rules that the mapping and the
    // save hand over to.
    void CarregaCamposBoleto();
    void AjustaTipoLayoutContasTributos(const QString &tipo);
    bool VerificaChavePix();
    void SetaFormaLancamentoBB();
    void dbeFilialCitiBankExit();
    void MapeiaModalidadeBanrisul();
    void PreparaCamposBanrisul();
    void MapeiaModalidadeSafra();
    void PreparaCamposSafra();
    void MapeiaModalidadeSofisa();
    void PreparaCamposSofisa();
    void MapeiaModalidadeSicoob();
    void PreparaCamposSicoob();
    void PadroesFavorecido();


    // --- Payment-form lists of the bank tabs and their FGTS boxes -------------------------
    // Each handler applies its bank's list at the chosen position, then the mapping.
    void dbFormaLancamentoChange();
    void dbFormaLancamentoRealChange();
    void dbFormaLancamentoUnbChange();
    void dbFormaLancamentoCtbChange();
    void dbFormaLancamentoItauChange();
    void dbFormaLancamentoSantanderChange();
    void DBCBFormaLancamentoBradescoChange();
    void cmbBanrisulModalidadeChange();
    void cmbSafraModalidadeChange();
    void cmbSofisaModalidadeChange();
    void DBLkC_ModalidadeSicoobChange();
    void cxDBCheckBox1PropertiesChange();
    void ckPagFGTSRealPropertiesChange();
    void CkBPgtoFGTSSicoobPropertiesChange();
    void PageControl1Change();
    void rgpBanrisulCamaraCompensacaoClick();

    // --- Bank lookups: paying bank, favoured's bank per sheet, barcode types, registry -----
    void BancoModalidadeExit();
    void PesquisaBancoModalidade();
    void CadastraBancos();
    // The favoured's bank edits of the credit, DOC and DDA sheets, by edit name.
    void BancoCreditoExit(const QString &edit);
    void PesquisaBancoCredito(const QString &edit);
    // The slip's bank and barcode type of a bank tab's title-liquidation sheet, by tab name.
    void BancoLiquidacaoExit(const QString &aba);
    void TipoCodBarExit(const QString &aba);
    void PesquisaBancoLiquidacao(const QString &aba);
    void PesquisaTipoCodBar(const QString &aba);
    // The bank's default barcode type; 0 when it has none.
    double TipoCodBarPadrao(const QVariant &banco);

    // --- Barcodes: slip barcode and typeable line, bills by blocks, the serial reader -----
    // The field grid of the slip pages: one row per configured column of the barcode type.
    TRxMemoryData *Q_Grid;
    TDataSource *DS_Grid;
    TComPort *ComPortLeitor;
    TComDataPacket *ComDataPacketLeitor;
    void SetarCodBarraBoleto();
    // todosCampos: every grid row, else the current one.
    void SetaValorCampoBoleto(bool todosCampos);
    // Refuses (message, silent stop) a collection barcode that is not 44 digits or whose check
    // digit does not match.
    void DesmembraCodigoBarrasArrecadacao(const QString &codigo, TCodBarFEBRABAN &dados);
    bool CodigoBarrasTemVencimento(const QString &codigo);
    static QString LinhaDigitavelParaCodigoBarras(const QString &linha);
    // The slip page's edit: leaving it, Enter, the layout choice and the clear button, by edit name.
    void CodBarBoletoExit(const QString &edit);
    void CodBarBoletoKeyDown(const QString &edit, int key);
    void TipoLayoutBoletoClick(const QString &radio);
    void ApagaCodBarBoletoClick(const QString &edit);
    // The bills page of a bank tab, by tab name.
    void TipoLayoutContasTributosClick(const QString &aba);
    void CodBarraContasTributosExit(const QString &aba);
    void LinhaDigitavelContasTributosExit(const QString &aba, int bloco);
    void LimpaCodBarraContasTributos(const QString &aba);
    void LimpaLinhaDigitavelContasTributos(const QString &aba);
    void AbreLeitorCodBar();
    void B_LeitorClick();
    void ComDataPacketLeitorPacket(const QString &pacote);

    // --- PIX keys: the key-type choice and key control of each of the four PIX places -----
    // Key length limit of a key-type index (none chosen: -1).
    static int LimiteChavePix(int indice);
    void TipoChavePixChange(const QString &tipo);
    void ChavePixKeyPress(const QString &chave, QChar &key);
    void ChavePixExit(const QString &chave);
    void ckb_Banrisul_tipo_chave_pixClick();

    // --- Tribute payment codes, GPS codes, Citibank branches and field defaults -------------
    void CodigoPagamentoExit();  // the "Tributo" sheets
    void DBEdit11Exit();         // the HSBC credit sheet
    void PesquisaCodigoPagamento(const QString &edit);
    void psqCodPagGPSUnbClick();
    void psqTipoDocUnbClick();
    void psqFilialCitiBankClick();
    void RazaoSocialFavorecidoExit();
    void DBEdit5Exit();

    // --- PAGFOR Bradesco and HSBC: their payment forms switch the pages themselves -----------
    void DBComboBox1Change();
    void DBComboBox2Change();
    void AdrockRadioGroup2Click();
    void AdrockRadioGroup2Exit();
    void AdrockRadioGroup3Exit();
    void AdrockDBRadioGroup6Exit();
    void cxDBRadioGroup10Exit();
    void AdrockDBDateTimeEdit4Exit();
    // A control's own Visible flag as the rules set it, whether or not its tab is shown.
    static bool Visivel(const QWidget *w);

    void FormCreate() override;
    void FormShow() override;
    void Grava() override;
    void B_GravaClick(QObject *sender) override;

private:
    void montaAba(const modalidade::TAbaBanco &aba);
    // The contributor's type (its codes, CNPJ "1" or "2" as `cnpjUm` says), identification,
    // name and revenue code on a tribute or IPVA page.
    void contribuinte(QWidget *pagina, const modalidade::TAbaBanco &aba, const QString &sufixoPagina, bool cnpjUm);
    void aplicaRegra(const modalidade::TAbaBanco &aba, const modalidade::TRegraCodigo &regra, const QString &codigo);
    void aplicaComuns(int banco, const QString &codigo);
    void mostraPagina(const modalidade::TAbaBanco &aba, const QString &pagina, bool soEla);
    void paginaNoShow();
    void somenteLeitura(bool bloqueia);
    QList<QWidget *> m_bloqueados;
    QList<TDBEdit *> m_travadosFavorecido;  // made read-only because the title has a favoured party
    // Payment-form lists and bank lookups.
    void montaListasFormas();
    void montaConsultasBanco();
    void aplicaForma(const modalidade::TListaFormas &lista, int posicao);
    void escolheNaLista(const QString &combo);
    void mudaFgts();
    // Barcodes.
    void montaCodigoBarras();
    void ligaCodigoBarras();
    void mostraCodigoBarras();
    void codBarraContasTributos(const QString &aba, const QString &codigo);
    bool m_gradeOcupada = false;
    // PIX keys.
    void montaPix();
    void limitaChave(const char *nome, int limite);
    // Tribute codes and fixed lists.
    void montaTributos();
    void pesquisaLista(const QString &sql, int coluna, const char *destino, const char *edit);
    // Banks with database lists, PAGFOR Bradesco and HSBC. escolha: a choice in the list (with
    // its column writes), else the page a stored form opens on.
    void montaBancosLista();
    void montaPagforHsbc();
    void paginaPagfor(const QString &codigo, bool escolha);
    void paginaHSBC(const QString &codigo, bool escolha);
};

extern TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade;
