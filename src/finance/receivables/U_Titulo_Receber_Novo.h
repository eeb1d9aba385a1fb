#pragma once
// "Títulos a Receber": the receivable titles list. Its query Q_Titulo_Receber is the one title
// dataset of the receivables screens: it reads the titles with their joins and derived values,
// searched by one field with an operator and filtered by company, state and the user's own
// titles; the rows are coloured by due state, printed as a listing and exported as CSV.
#include "framework/C_EntryGrid.h"
#include "print/Report.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <functional>
#include <memory>

class TF_AprovacaoTituloPagar;
class TListagemTitulos;
class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(QWidget *owner = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    TQuery *Q_Titulo_Receber;  // the titles, with DATA_VENCIMENTO_ORIGINAL
    TUpdateSQL *Upd_Titulo_Receber;
    TDataSource *DS_Titulo_Receber;
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;

    TDBLookupComboBox *DBLookupComboBox1;  // Em&presa
    TComboBox *ComboBox1;                  // &Campo
    TComboBox *ComboBox2;                  // &Operador
    TEdit *Word_Search;                    // Con&teúdo
    TRadioButton *RadioMaiuscula;
    TRadioButton *RadioMinuscula;
    TRadioButton *RadioIdentico;
    TCheckBox *CheckBox1;  // Abertos
    TCheckBox *CheckBox2;  // Liquidados
    TCheckBox *CheckBox3;  // Vencidos
    TButton *B_Pesquisa;
    TDBGrid *DBGrid1;
    TSpeedButton *b_exportar;
    TSpeedButton *b_reabertura;  // hidden and disabled
    TMenuItem *Exportar1;

    // The listing and the labels its printing fills.
    TppReport *ppRelatorio;
    TReportLabel *lbEmpresa;
    TReportLabel *lbUsuario;
    TReportLabel *ckAbertos, *ckLiquidados, *ckVencidos;
    TReportImage *imgLogotipo;

    // The report of a manual title filed when it is sent for approval.
    TQuery *Q_RelatorioTituloReceber;
    TppReport *ppReport_Ocorrencia;
    TReportLabel *lbUsuarioOcorrencia;
    TReportImage *imgLogotipoOcorrencia;

    QString sql_anterior;
    double id_adiantamento_fornecedor = 0;
    // Set by the note editor that opens the list; no rule of the list reads it.
    bool avulsa = false;

    // The account last validated and the one being validated; PesquisarConta once an account
    // was refused and must be searched again.
    double old_banco = 0, old_conta = 0, new_banco = 0, new_conta = 0;
    bool PesquisarConta = false;

    // The invoice the titles saved here are related to: set only by the note editor that opens
    // the list for that invoice (Null: no relation is written).
    QVariant relacaoPedido, relacaoNotaSaida;
    void RelacionaComNota(const QVariant &pedido, const QVariant &notaSaida)
    {
        relacaoPedido = pedido;
        relacaoNotaSaida = notaSaida;
    }

    // The workstation's date (the row colours).
    std::function<QDate()> DataEstacao = [] { return QDate::currentDate(); };

    // Run once at the end of the next show, after the search: how another screen opens the
    // editor on a title it prepares in the list (the note editor's new or changed title).
    std::function<void()> AposMostrar;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void DBGrid1DblClick();
    void B_PesquisaClick(QObject *sender);
    void B_PrintClick(QObject *sender) override;
    void b_exportarClick(QObject *sender);
    // Inserts a copy of the current title as a new manual one ("-1" after its number) that
    // names it as the title it reopens, and opens the editor on it.
    void b_reaberturaClick(QObject *sender);
    void CliqueCheck(QObject *sender);
    void ComboBox1Change();
    void DBLookupComboBox1Click();
    void Q_Titulo_ReceberBeforeOpen(TDataSet *dataSet);
    void Q_Titulo_ReceberAfterOpen(TDataSet *dataSet);
    void Q_Titulo_ReceberAfterInsert(TDataSet *dataSet);
    void Q_Titulo_ReceberAfterEdit(TDataSet *dataSet);
    void Q_Titulo_ReceberBeforePost(TDataSet *dataSet);
    void Q_Titulo_ReceberAfterPost(TDataSet *dataSet);

    // Prints the title's report without a dialog to a PDF in the session's temporary folder and
    // files it in novra_fin.titulo_receber_anexo, inside the caller's transaction.
    void GeraRelatorio(int GeraArquivo, const QDate &Data, double Chave);
    // Sends the current manual title for approval ("F") or returns it to editing ("R"): asks,
    // then writes the situation and, when sending, files the report, all in one transaction; a
    // failure leaves the title as it was. True when the situation changed.
    bool AlteraSituacaoAprovacao(const QString &acao);

    // Opens one title in the editor with its controls locked, for the financial approval screen:
    // its company and current title choose the title; its timer runs again afterwards.
    static void AbreTituloReceber(TF_AprovacaoTituloPagar *aprovacao);
    // The same locked opening for a given company and title; the list lives for the one showing.
    static void AbreTituloBloqueado(const QVariant &empresa, const QVariant &chave, QWidget *owner = nullptr);
    // Filters the list to one title (states all on) as the openers of one title do.
    void AbreUmTitulo(const QVariant &empresa, const QVariant &chave);

    // The emission window of manual titles, in days (0: none).
    int DiasEmissaoTituloAvulso();
    bool habilitarDataEmissao(TDataSet *dataSet);
    bool ValidaDataEmissao(TDataSet *dataSet);
    // The title's bank account: refused when it is not of the bank or of the local company; a
    // bank that collects through a correspondent moves the title to the correspondent account.
    void ValidaContaCorrente(TDataSet *dataSet);

    // The text colour of a row: red for an open title due before today, black for a settled
    // one, blue for any other open title.
    QColor CorTextoTitulo(TDataSet *dataSet, int row) const;
    // Whether the database user sees only the titles he created.
    bool RestringeTitulosUsuario();
    void AplicaOperadorCriterio(const QString &bloco);
    // The company chosen in the company box (0 for "<Todas>").
    double EmpresaEscolhida() const;

private:
    void SituacaoParametros();
    void MontaRelatorio();
    void MontaRelatorioAprovacao();
    bool logotipoOcorrenciaCarregado = false;
    std::unique_ptr<TListagemTitulos> m_listagem;
};

extern TF_Titulo_Receber_Novo *F_Titulo_Receber_Novo;

// The rows of a titles query as the export writes them: the header line and one line per row,
// each ending in CR LF; a value holding a comma, a double quote or a line break is quoted.
QString TextoExportacaoTitulos(TDataSet *titulos);
