#pragma once
// "Dados XML": one supplier document into the product-mapping import. An NF-e fetched by its
// access key from the document manager, or a CT-e read from a file or found by its key among
// the XML files of a folder; the document goes to the import form of its layout version after
// the duplicate, recipient and supplier checks.
#include "bindings/procCTe_v200.h"
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "incoming/U_Nota_Entrada_Manager.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// The company's NF-e environment as the last opening read it ("1" production); the recipient
// check reads it.
extern QString AmbienteNFeDadosXML;

// The import form a document of a kind ("NFe" or "CTe") and layout version goes to.
enum class FormaImportacaoXml { Nenhuma, V1, V2, V3 };
FormaImportacaoXml FormaImportacaoPorVersao(const QString &tipo, const QString &versao);
// The NF-e layout version a text declares: "2.00" wins anywhere, then "4.00" over "3.10"; empty
// when none is declared.
QString VersaoXmlNFe(const QString &texto);
// The key of a bound CT-e: its infCte Id without "CTe", else the protocol's key.
QString ChaveDoCTe(const procCTe_v200::IXMLCteProc &cte);

// The version of a CT-e text, binding its root into `doc` (read errors raise).
QString VersaoXmlCTe(const QString &texto, procCTe_v200::IXMLCteProc &doc);
// The checks a document passes before its import form, wherever it comes from: the company's
// note with the key (NOTA_ENTRADA, DATA_ENTRADA; :CODIGO_EMPRESA, :CHAVE_ACESSO), the company's
// CNPJ digits (CGC; :CODIGO_EMPRESA) and the suppliers of a CNPJ's digits (CODIGO_FORNECEDOR
// first; :CGC).
QString SqlNotaEntradaPorChave();
QString SqlCnpjEmpresa();
QString SqlFornecedorPorCnpj();
// "... já existe cadastrada no sistema" with the note's number and entry day.
QString MensagemNotaJaCadastrada(const QString &documento, const QDateTime &entrada);
// The current (V3) or the earlier (V2) import form created into its global for a company, its
// state, key and species, with the text handed over and read.
void PreparaImportacaoV3(QWidget *dono, double empresa, const QString &uf, const QString &chave, const QString &especie, const QString &texto);
void PreparaImportacaoV2(QWidget *dono, double empresa, const QString &uf, const QString &chave, const QString &especie, const QString &texto);

class TF_Dados_XML_Novo : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Dados_XML_Novo(QWidget *owner = nullptr);
    ~TF_Dados_XML_Novo() override;

    QVariant codEmpresa;
    QString ServerURL;
    QString delimitador;
    bool vAtivaModoDesenvolvedor = false;
    QFileInfo R;
    QStringList sXML;
    QString CaminhoChaveAcesso, CaminhoChaveAcessoBackup;
    procCTe_v200::IXMLCteProc DocXMLCTe;
    QString CNPJDestinatario;
    TConexaoManagerEntrada Conexao;

    TRadioGroup *RGPTIPO, *RGTipoImportacao;
    TLabel *lblComando, *lblCaminhoBackup, *lblChaveAcesso;
    TEdit *edt_ChaveAcesso, *edtCaminhoBackup, *edtChaveAcesso;
    TSpeedButton *b_arquivo, *btnImportacaoPasta, *btnCaminhoBackup, *B_Importa;
    TMenuItem *Importa1;
    TQuery *Q_ParametrosEDoc, *Q_ConsultaNota, *Q_CNPJDestinatario, *Q_Fornecedor;

    void ImportaXML(QObject *sender, const QVariant &CodigoEmpresa);
    void B_ImportaClick(QObject *sender);
    QString retornaVersao(const QStringList &sfile, const QString &retorno);
    void inicializaDePara(const QStringList &sXML, const QString &sEspecie);
    void moverXML();
    static void salvarRegistro(const QString &dir, const QString &campo);
    static QString carregarRegistro(const QString &campo);
    static QString retiraCaracteres(const QString &retorno);

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void RGPTIPOClick();
    void RGTipoImportacaoClick();
    void b_arquivoClick();
    void btnImportacaoPastaClick();
    void btnCaminhoBackupClick();
    void edt_ChaveAcessoExit();
    void edtCaminhoBackupExit();

    bool ModoCTe() const { return RGPTIPO->ItemIndex() == 1; }
    bool ModoPasta() const { return ModoCTe() && RGTipoImportacao->ItemIndex() == 1; }

private:
    // The form the last document was handed to (its global holds it too).
    FormaImportacaoXml m_forma = FormaImportacaoXml::Nenhuma;
    QString m_chaveCTe;
    void criaFormulario(FormaImportacaoXml forma, const QString &texto, const QString &especie, const QString &chave);
    void verificaDuplicidade(const QString &chave);
    void verificaDestinatario();
    void verificaFornecedor();
    void mostraFormulario();
    QString leArquivoPasta();
    void ajustaTamanhoChave();
    void escolhePasta(TEdit *edit, const QString &preferencia);
    [[noreturn]] void paraNoCampo(QWidget *campo, const QString &mensagem, int icone);
};

extern TF_Dados_XML_Novo *F_Dados_XML_Novo;
