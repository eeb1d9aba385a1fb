#pragma once
// "Instruções": collection instructions for many receivable titles at once. The user picks an
// instruction (and, for one that changes the charge species, the new species with its account),
// finds open titles by company, period, closed folders or a free filter, gives complement and
// observation in "Detalhes Instrução", and confirms one NOVRA_FIN.INSTRUCAO_TITULO row per
// pending entry. In return mode (devolucao) the goods-return wizard hands it the returned
// order's titles; the screen proposes instruction and complement from the return, relates each
// written instruction to it and works inside the wizard's transaction, never committing.
#include "db/MemoryData.h"
#include "db/Query.h"
#include "framework/C_Filter.h"
#include "framework/C_Global_Form.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <memory>
#include <vector>

class TF_Instrucao_Titulo;

// The current account a species change goes with.
class TContaCorrente {
public:
    double sequencialContaCorrente = 0;
    double numeroConta = 0;
    double codigoBanco = 0;
    QString descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;

    // Reads the account with its agency and bank; not found, everything is cleared.
    void carregaDados(double sequencial);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    Q_OBJECT
public:
    TF_Instrucao_Titulo_Detalhe(QWidget *owner, TF_Instrucao_Titulo *tela);

    TDBEdit *DBEdit1;                    // COMPLEMENTO
    TDBMemo *DBMemo1;                    // OBSERVACAO
    TDBDateEdit *AdrockDBDateTimeEdit1;  // DATA
    TPopupMenu *PopupMenu1;
    TMenuItem *OK1;
    TMenuItem *Cancela1;

    void FormShow() override;
    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;

private:
    TF_Instrucao_Titulo *m_tela;
};

class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo(QWidget *owner = nullptr);
    ~TF_Instrucao_Titulo() override;

    // Instruction and species.
    TEdit *Edit_Instrucao;
    TSpeedButton *b_instrucao;
    TLabel *Lb_Instrucao;
    TEdit *Edit_Especie;
    TSpeedButton *b_especie;
    TLabel *Lb_Especie;
    // Local company and current account of a bank-collection species.
    TPanel *pnlContaCorrente;
    TEdit *EdtEmpresaLocal;
    TSpeedButton *b_pesquisaEmpresaLocal;
    TLabel *lblDescricaoEmpresaLocal;
    TEdit *EdtContaCorrente;
    TSpeedButton *b_pesquisaContaCorrente;
    TLabel *lblDescricaoContaCorrente;
    TLabel *lblDescricaoBanco;
    TLabel *lblDescricaoAgencia;
    // Search.
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TDBLookupComboBox *DBLookupComboBox1;
    TCheckBox *CheckBox1;  // "Período"
    TRadioButton *RadioButton1;  // "Vencimento"
    TRadioButton *RadioButton2;  // "Emissão"
    TDateTimePicker *DateInicial;
    TDateTimePicker *DateFinal;
    TCheckBox *CheckBox2;  // "Todos os Títulos de Pastas Fechadas"
    TCheckBox *cbEspecie;
    TEdit *edEspecie;
    TSpeedButton *SpeedButton1;
    TLabel *lbEspecie;
    TComboBox *ComboBox1;  // field
    TComboBox *ComboBox2;  // operator
    TEdit *Word_Search;
    TRadioButton *RadioMaiuscula;
    TRadioButton *RadioMinuscula;
    TRadioButton *RadioIdentico;
    TButton *B_Pesquisa;
    TSpeedButton *SpeedButton2;  // "Pesquisar e &Incluir"
    TSpeedButton *b_seleciona;
    TSpeedButton *b_adiciona;
    TSpeedButton *b_remove;
    TSpeedButton *b_confirmar;
    TPopupMenu *PopupMenu1;
    TMenuItem *Adiciona1;
    TMenuItem *Remove1;
    // Titles and pending rows.
    TQuery *Q_Titulo;
    TDataSource *DS_Titulo;
    TDBGrid *DBGrid1;
    TRxMemoryData *Q_Instrucao;
    TDataSource *DS_Instrucao;
    TDBGrid *DBGrid2;
    TLabel *Label6;  // the pending total
    TQuery *Q_Auxiliar;
    TQuery *Q_Parametro;
    TQuery *Q_Parametros_Financeiro;

    TF_Instrucao_Titulo_Detalhe *F_Instrucao_Titulo_Detalhe;

    QString sql_anterior_titulo;
    QString sql_apos_pesquisa;
    QString sql_apos_pesquisa2;
    bool devolucao = false;
    double valor_total = 0;
    std::unique_ptr<TContaCorrente> contaCorrenteSelecionada;

    // The predicate text for an operator (the value is the bound PG_VALOR_PESQUISA).
    QString Predicado(const QString &operador, const QString &valor);
    void Montar_SQL_Titulo();
    void Atualiza_Dados();
    // To cents, half up by the third decimal.
    static double Truncar(double Valor);
    void ValidaEmpresaLocal(bool chamadaBotao);
    bool SelecionaContaCorrente(bool chamadaBotao);

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void b_instrucaoClick();
    void Edit_InstrucaoExit();
    void b_especieClick();
    void Edit_EspecieExit();
    void b_pesquisaContaCorrenteClick();
    void EdtContaCorrenteExit();
    void CheckBox1Click();
    void CheckBox2Click();
    void cbEspecieClick();
    void SpeedButton1Click();
    void edEspecieExit();
    void B_PesquisaClick();
    void SpeedButton2Click();
    void b_selecionaClick();
    void b_adicionaClick();
    void b_removeClick();
    void b_confirmarClick();
    void DBGrid1TitleClick(int column);

    // The instruction rows this showing wrote, oldest first (what the close check's "No" takes back).
    const std::vector<double> &InstrucoesGravadas() const { return m_gravadas; }

private:
    void montaTela();
    void habilitaPendentes();
    QString textoBase();
    QString linhaFiltro(QString &valorLigado);
    void abreTitulos(TQuery *q, const QString &sql);
    void ligaParametros(TQuery *q);
    QString chavesPendentes() const;
    // One pending row for the current title with the given date, complement and observation.
    void preencheLinha(const QVariant &data, const QVariant &complemento, const QVariant &observacao, bool comValores);
    void novaLinha();
    QVariant valorDevolucao(const QString &campo) const;
    QString complementoDevolucao();
    void propoeInstrucaoDevolucao(int cobrancaEletronica);
    void gravaLinha();
    void aplicaOrdem();
    bool verificaFechamento();

    QString m_sqlSemOrdem;      // the titles SQL before a title sort
    QString m_ordem;            // the column the titles are sorted by (empty: none)
    std::vector<double> m_gravadas;
};

extern TF_Instrucao_Titulo *F_Instrucao_Titulo;
