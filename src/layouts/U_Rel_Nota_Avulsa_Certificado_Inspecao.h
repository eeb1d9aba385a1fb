#pragma once
// "Parâmetros de Impressão do Certificado / Guia": for one outgoing note, the clerk types what the
// database does not hold (seal, transport, plate, temperature, observations, copies), chooses the
// sanitary certificate or the transit permit, and the form opens the note's items, sets the page
// of its text printer for the layout the configuration names and calls that layout, which reads
// everything it prints from this form.
#include "framework/C_Print_Form.h"
#include "module/Library.h"

#include <QStringList>

class TDataSet;
class TDateTimePicker;
class TEdit;
class TLabel;
class TMemo;
class TNumEdit;
class TQuery;
class TRadioGroup;
class TRDprint;

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
    Q_OBJECT
public:
    // notas: the opener's selected notes, standing on the note to print (the workspace's
    // Q_NFeSelecionada: sequencial_nota, numero_documento, codigo_empresa, NOME_EMPRESA, CIDADE).
    explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget *owner, TDataSet *notas);
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    TEdit *edSerie, *edGrau1, *edGrau2;
    TNumEdit *edVias;
    TDateTimePicker *AdrockDateTimeEdit3;
    TEdit *edNumeroLacre, *edtEstabelecimentoOrigem, *edMeioTransporte, *edPlaca;
    TMemo *Memo1;
    TRadioGroup *rgTipoDocumento;
    TLabel *LblSIF;
    TEdit *EdtSif;

    TQuery *Q_Relatorio, *Q_RelatorioKestrova, *Q_Parametro_Impressao, *Q_Verifica_Imprime_Dados;
    TRDprint *RDprint1;

    int LinIni = 0, Lin = 0;
    int Col = 0;  // added to every column of the totals blocks
    double Total_Quantidade = 0, Total_Peso = 0;
    double Total_Formulario_Qtde = 0, Total_Formulario_Peso = 0;
    QString Consignatario_Ini, Destino_Ini, Consignatario_Fim, Destino_Fim;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    int layout_comestivel = 0;

    // The note being printed.
    double SequencialNota() const;
    double NumeroNota() const;
    double EmpresaNota() const;
    QString NomeEmpresa() const;
    QString CidadeEmpresa() const;

    void FormShow() override;
    void B_VisualizaClick(QObject *sender) override;
    void B_ImprimeClick(QObject *sender) override { B_VisualizaClick(sender); }

    // Called by the layouts while they print.
    void VerificaDiversos();
    QString RemoveChar(const QString &Line) const;
    int VerificaProdutoComestivelNaoComestivel();
    // The edible check with the statement tag of the caller ("" for none): 1 edible, 0 not; with
    // no item, "Não há produtos para imprimir!" and a silent abort.
    int ComestivelNota(const QString &tag);
    // Whether IMPRIME_DADOS_CERTIFICADO of the note's company is 1.
    bool ImprimeDadosCertificado() const;

    // The closing blocks of the item-line layouts, shifted right by Col.
    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisCertificadoSanitarioDorvinhal();
    void ImprimeTotaisGuiaTransitoDorvinhal() { ImprimeTotaisCertificadoSanitarioDorvinhal(); }
    void ImprimeTotaisGuiaTransitoKestrova();
    void ImprimeTotaisGuiaTransitoSalvetrin();

private:
    // Calls the layout the column names; false after the refusal's message (nothing was printed).
    bool ImprimeCertificadoSanitario();
    bool ImprimeGuiaTransito();
    bool chamaLayout(const QString &coluna, const QString &mensagem);
    TDataSet *m_notas;
};

extern TF_Rel_Nota_Avulsa_Certificado_Inspecao *F_Rel_Nota_Avulsa_Certificado_Inspecao;

// Page geometry of a configured export name, one list for the permits and one for the
// certificates: lines, columns, lines per inch and pitch, a 0 keeping what the printer has.
struct GeometriaCertificado {
    const char *nome;
    int linhas, colunas, lpp, cpp;
};
const GeometriaCertificado &GeometriaGuiaTransito(const QString &nome);
const GeometriaCertificado &GeometriaCertificadoSanitario(const QString &nome);

// The certificate and permit entries of the module: one-argument exports taking the address of
// the parameter form's reference. A configured name is called only when it is one of them.
const QStringList &ExportacoesImpressaoCertificado();
// Calls the entry of that name; raises ErroCarregandoDll when it is empty, not one of them or not
// exported.
void ChamaExportacaoCertificado(const QString &nome, TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
