#pragma once
// "Título a Receber Detalhe - Boleto Complementar" (or "- Boleto Substituto"): proposes the new
// title of a complementary or substitute slip of the editor's title (number, commitment, collection
// species, bank, account, due date, value option), has the database generate it as a conversion
// of the origin title, shows it, prints or makes its slip, and undoes the generation while the
// new title has no slip.
#include "framework/C_EntryGrid.h"
#include "vcl/DBCtrls.h"

class TDataSource;
class TQuery;

// The number proposed after a title number: the part between the first and the second separator
// ("-" or "/") as a number plus one, the prefix before it and the suffix after it kept
// ("12-1/3" gives "12-2/3", "12-1" gives "12-2", "123" gives "124").
QString ProximoNumeroTituloComplementar(const QString &numero);

// The slip dialog of one title ("Impressão Boleto"), when the account's slip layout is approved
// for the species: shown modally with the value option locked when asked; true when it made a
// new slip.
bool AbreDialogoBoletoTitulo(QWidget *dono, double titulo, const QString &numeroConta, double especie, double conta, bool travaValor);

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget *owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    double NewCodBanco = 0;
    double OldCodBanco = 0;
    double v_sequencial_conta_corrente = 0;
    QString v_numero_titulo;
    QString v_origem_processo = QStringLiteral("C");

    TLabel *txtCliente;
    TEdit *edtTitulo;
    TEdit *edtContaContabil;
    TSpeedButton *btnContaContabil;
    TLabel *txtDescricaoContaContabil;
    TEdit *edtEspecieCobranca;
    TSpeedButton *btnEspecieCobranca;
    TLabel *txtDescricaoEspecieCobranca;
    TEdit *edtBanco;
    TSpeedButton *btnBanco;
    TLabel *txtDescricaoBanco;
    TEdit *edtContaCorrente;
    TSpeedButton *btnContaCorrente;
    TLabel *txtDescricaoContaCorrente;
    TcxDateEdit *edtDataVencimento;
    TRadioGroup *cxRadioGroupValor;  // "Aberto" (VA), "Atualizado" (VT)
    TLabel *txtValor;
    TSpeedButton *B_Gravar;

    TQuery *Q_TituloReceberGerado;
    TDataSource *DS_TituloReceberGerado;
    TQuery *Q_LocalizaTitulo;
    TQuery *Q_VerificaBoleto;

    void FormShow() override;
    void B_GravarClick();
    void b_detalheClick();
    void b_imprimeClick();
    void edtContaContabilExit();
    void edtEspecieCobrancaExit();
    void edtBancoEnter();
    void edtBancoExit();
    void edtContaCorrenteExit();
    void btnContaContabilClick();
    void btnEspecieCobrancaClick();
    void btnBancoClick();
    void btnContaCorrenteClick();
    void cxRadioGroupValorClick();
    // The origin title's key (the list's current title).
    double Origem() const;
    void AbreGerados();

private:
    QString condicaoEmpresa(const char *coluna) const;
    QVariant pesquisaConta(const QString &extra);
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar *F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

// "Detalhes Título Receber": the generated title, read only.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TForm {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QWidget *owner, TDataSource *gerados);
};
