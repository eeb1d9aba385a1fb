#pragma once
// The search dialog configured through a parameter record: several rows may be ticked, an
// active/inactive flag column can filter the list, and the chosen values come back as texts.
#include "framework/U_PesquisaGlobal.h"
#include "vcl/cxGrid.h"

#include <QStringList>
#include <memory>

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;  // "Contendo"
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner = nullptr);

    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TSpeedButton *B_Localiza;
    TPanel *Panel1;
    TComboBox *ComboBox1;
    TComboBox *ComboBox2;
    TEdit *Word_Search;
    TRadioButton *RadioMaiuscula;
    TRadioButton *RadioMinuscula;
    TRadioButton *RadioIdentico;
    TPanel *pnlAtivo;
    TCheckBox *chkAtivos;
    TCheckBox *chkInativos;
    TPanel *pnlMultiplasSelecao;
    TSpeedButton *b_SelecionarTodos;
    TSpeedButton *b_DesmarcarTodos;
    TSpeedButton *b_InverterSelecao;
    TcxGrid *cxGrid1;
    TcxGridDBTableView *cxGrid1DBTableView1;
    TQuery *Query;
    TDataSource *DataSource1;
    TPopupMenu *PopupMenu1;  // OK (Enter), Cancela (Esc), &Localizar (F3)
    TMenuItem *OK1;
    TMenuItem *Cancela1;
    TMenuItem *Localizar1;
    int Tag = 0;

    // Grid columns: the tick, nine data columns and the hidden flag column.
    static constexpr int kColunasDados = 9;
    int grdColunSelecionado() const { return 0; }
    int grdColuna(int i) const { return i; }  // 1 to 9
    int grdAtivo() const { return kColunasDados + 1; }

    TParametrosPesquisa parametrosPesquisa;

    // The chosen values (owned by the caller), or null on cancel or failure.
    std::unique_ptr<QStringList> Open();
    TPredicado Predicado(const QString &operador, const QString &valor) const { return PredicadoPesquisa(operador, valor); }
    void ReiniciaParametros();

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void B_OKClick(QObject *sender);
    void B_CancelaClick(QObject *sender);
    void B_LocalizaClick(QObject *sender);
    void b_SelecionarTodosClick(QObject *sender);
    void b_DesmarcarTodosClick(QObject *sender);
    void b_InverterSelecaoClick(QObject *sender);
    void cxGrid1DBTableView1DblClick(QObject *sender);
    // The text colour of a view row: white when selected (on dark blue), red for an inactive row
    // while the flag panel is shown, black otherwise.
    QColor CorTexto(int viewRow, bool selecionada) const;

private:
    enum class FimPesquisa { Nenhuma, Uma, Varias, Recusada };
    FimPesquisa pesquisa();
    void montaConsulta();
    void ligaColunas();
    void marca(int modo);  // 1 all, 0 none, -1 invert
    std::unique_ptr<QStringList> resultado() const;
    int indiceResultado() const;
    bool m_escolhidoAoMostrar = false;
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
