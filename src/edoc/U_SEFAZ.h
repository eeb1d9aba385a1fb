#pragma once
// "Consulta Cadastro": the state tax authority's taxpayer registry asked through the
// document-manager service (nfe/conscad), with a one-day cache of its replies in
// NOVRA.CACHE_CADASTRO. Callers use ConsultaCNPJ without showing the form; ConsultaNovoCNPJ shows
// it and lets the user compare the registry's address with the postal-code lookup's.
#include "framework/U_CEP_Form.h"
#include "net/HttpClient.h"
#include "vcl/Controls.h"

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// One parsed registry answer.
struct TXMLCadastro {
    QString XML;               // the reply as received or cached
    QString SituacaoRetorno;   // cStat: "111" one entry, "112" several, else no usable entry
    QString MotivoRetorno;     // xMotivo, or the failure's text
    QString SituacaoCadastro;  // cSit: "1" enabled
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

class TF_SEFAZ : public TForm {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget *owner = nullptr);
    ~TF_SEFAZ() override;

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    TF_CEP *_F_CEP = nullptr;
    int v_Height = 0;
    TXMLCadastro XMLCadastro;

    TComboBox *cmbUF;
    TEdit *edDocumento;
    TLabel *LTipoDocumento;
    TLabel *LProgresso;
    TButton *cxButton1;  // "&Prosseguir"
    TPanel *Panel1;
    TLabel *L_nome;
    TRadioButton *R_endereco1;
    TLabel *L_cep;
    TRadioButton *R_endereco2;
    TButton *b_confirmar;
    net::HttpClient IdHTTP1;

    // 0 enabled, 1 not enabled, -1 no usable entry (any other answer, no parameters, a failure).
    int ConsultaCNPJ(double CodigoEmpresa, const QString &CNPJ, const QString &UF);
    // Shows the form for the CNPJ; 0, 1, 3 (postal code not found), 9 (postal-code service
    // unreachable) or -1.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString &CNPJ);
    void Inicializa(double CodigoEmpresa);
    QString NomeDocumento() const;
    static bool FindString(const QString &sSubString, const QString &sString);
    // The text between the first <sTag> and the first </sTag>; empty when either is missing.
    static QString GetValueTag(const QString &sTag, const QString &sXML);
    // HTML character entities (named and numeric) back to their characters.
    static QString DecodificaEntidades(const QString &texto);
    // The block-history row of a customer the registry does not enable; `marca` is the caller's
    // statement tag.
    static void BloqueiaClienteInativo(double codigoCliente, const QString &marca);

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void cxButton1Click(QObject *sender);
    void b_confirmarClick(QObject *sender);

private:
    void ConsultaCadastro(const QString &CNPJ, const QString &UF, TXMLCadastro &Cadastro);
    void gravaCache(const QString &CNPJ, const QString &UF, const QString &resposta);
    QString cidadeDoMunicipio(const QString &xml, const QString &uf) const;
    void leEntrada(const QString &entrada, TXMLCadastro &c) const;
    void leEndereco(const QString &xml, TXMLCadastro &c) const;
    void mostraEndereco();
    void progresso(const QString &texto);
    int consulta112(const QString &CNPJ);
};

extern TF_SEFAZ *F_SEFAZ;
