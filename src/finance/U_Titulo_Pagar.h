#pragma once
// "Título a Pagar": the payable titles list. Its query Q_TituloPagar is the one title dataset of
// the payables screens: it reads the titles with their derived values, the editor is bound to it,
// its insert, update and delete statements store the titles, and its events run the title rules
// (numbering and defaults of a new title, the checks before a post, the guards of a delete)
// whoever drives it. Other screens create the list without showing it to add or change a title.
#include "framework/C_EntryGrid.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "print/Report.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <functional>
#include <memory>

class TF_Titulo_Pagar_Detalhe;
class TListagemTitulos;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget *owner = nullptr);
    ~TF_Titulo_Pagar() override;

    TQuery *Q_TituloPagar;
    TUpdateSQL *UPD_TituloPagar;
    TDataSource *DS_TituloPagar;
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TQuery *Q_BloqueiaAlteracaoTitulo;
    TQuery *Q_Ocorrencias;
    TQuery *Q_ValidaEmpresa;

    TDBLookupComboBox *Combo_Empresa;
    TComboBox *ComboBox1;
    TComboBox *ComboBox2;
    TEdit *Word_Search;
    TRadioButton *RadioMaiuscula;
    TRadioButton *RadioMinuscula;
    TRadioButton *RadioIdentico;
    TCheckBox *CheckBox1;  // Abertos
    TCheckBox *CheckBox2;  // Liquidados
    TCheckBox *CheckBox3;  // Vencidos
    TCheckBox *CheckBox4;  // PagFor
    TButton *B_Pesquisa;
    TDBGrid *DBGrid1;

    // The listing and the labels its printing fills.
    TppReport *ppRelatorio;
    TReportLabel *lbEmpresa;
    TReportLabel *lbUsuario;
    TReportLabel *lbRodape;
    TReportLabel *ckAbertos, *ckLiquidados, *ckVencidos, *ckPagFor;
    TReportImage *imgLogotipo;

    QString sql_titulo_pagar;
    QString v_origem = QStringLiteral("O");
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    bool titulo = false;
    bool v_atualiza_modalidade = false;  // set while the modality page stores the portfolio value
    QString Log_Novra;

    // The workstation's date (defaults of a new title, the emission window, the grid colours).
    std::function<QDate()> DataEstacao = [] { return QDate::currentDate(); };

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_PesquisaClick(QObject *sender);
    void ComboBox1Change();
    void Combo_EmpresaCloseUp();
    void CheckBox2Click();
    void CheckBox4Click();
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void B_PrintClick(QObject *sender) override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;

    void Q_TituloPagarBeforeOpen(TDataSet *dataSet);
    void Q_TituloPagarAfterOpen(TDataSet *dataSet);
    void Q_TituloPagarAfterInsert(TDataSet *dataSet);
    void Q_TituloPagarBeforePost(TDataSet *dataSet);
    void Q_TituloPagarAfterPost(TDataSet *dataSet);
    void Q_TituloPagarAfterEdit(TDataSet *dataSet);
    void Q_TituloPagarBeforeDelete(TDataSet *dataSet);

    // The text colour of a row: red for an open overdue title, blue for an open one, none (the
    // grid's own) for a settled one.
    QColor CorTextoTitulo(TDataSet *dataSet, int row) const;
    bool habilitarDataEmissao(TDataSet *dataSet);
    void Registra_Log_Novra(QString &log, const QString &action, const QString &form);
    // Whether the database user sees only the titles he created.
    bool RestringeTitulosUsuario();
    void AplicaOperadorPesquisa(const QString &bloco, const QString &operador);
    // The company chosen in the search panel (0 for "<Todas>").
    double EmpresaEscolhida() const;
    // What the editor needs to know of the screen that opens it, handed over before its show.
    void PreparaEditor();
    // Every open title the user may see, as after instalments were generated from one.
    void PesquisaParcelasGeradas();
    // "&Recibo": the payment receipts of the selected titles in the configured layout.
    TSpeedButton *B_Recibo = nullptr;
    void MontaRecibo();
    void B_ReciboClick();

private:
    std::unique_ptr<TListagemTitulos> m_listagem;
    void SituacaoParametros();
    void ValidaDataEmissao(TDataSet *dataSet);
    void ValidaMatricula(TDataSet *dataSet);
    void ValidaVencimentoFuturo(TDataSet *dataSet);
    void AjustaTipoDesconto(TDataSet *dataSet);
    void OrigensEditor(TDataSet *dataSet);
    int DiasEmissaoAvulso();
    void MontaRelatorio();
};

extern TF_Titulo_Pagar *F_Titulo_Pagar;
