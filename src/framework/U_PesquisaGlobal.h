#pragma once
// The module's look-up dialog over a query the caller writes (with the ":WordSearch" parameter),
// the pieces its SQL-text variants share (markers, the condition line with its bound value, the
// hourglass), and the toggling title sort OrdenaGridTitulo.
#include "db/Query.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Menus.h"

#include <QVariant>

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The two marker comments list queries carry: code replaces what follows them.
inline const QString kClausulaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The hourglass for the scope of an action, restored also when the action fails.
class TAmpulheta {
public:
    TAmpulheta();
    ~TAmpulheta();
    TAmpulheta(const TAmpulheta &) = delete;
    TAmpulheta &operator=(const TAmpulheta &) = delete;
};

// The last line holding a marker, or -1.
int UltimaLinhaCom(const TStrings &linhas, const QString &marcador);

// How the typed value and the column are compared: "&Maiúsculas", "Mi&núsculas", "&Idêntico".
enum class TCaixaPesquisa { Maiusculas, Minusculas, Identico };

// A predicate of a search condition: its text (with the bind of the value) and the value bound.
struct TPredicado {
    QString Texto;
    QString Valor;
};
// The bind that carries the typed value of the search dialogs.
inline const QString kParamPesquisa = QStringLiteral("PG_VALOR_PESQUISA");
TPredicado PredicadoPesquisa(const QString &operador, const QString &valor);
// The condition line "WHERE <column> <predicate>" for a column, a case mode, an operator and the
// typed value; the value to bind comes back in valorLigado.
QString LinhaCondicaoPesquisa(const QString &coluna, TCaixaPesquisa caixa, const QString &operador, const QString &valor,
                              QString &valorLigado);
// Replaces the lines from the WHERE marker up to the ORDER BY marker by the marker and the
// condition line, binding the value, and opens the query.
void AplicaCondicaoPesquisa(TQuery *query, const QString &linhaCondicao, const QString &valor);
// Replaces the lines from the ORDER BY marker to the end by the marker and an ordering by the
// field, and opens the query.
void AplicaOrdemPesquisa(TQuery *query, const QString &campo);

class TF_PesquisaGlobal : public TForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *owner = nullptr);

    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TPanel *Panel1;
    TRadioButton *RadioConteudo;    // "Conteúdo"
    TRadioButton *RadioIniciado;    // "Iniciado por"
    TRadioButton *RadioFinalizado;  // "Finalizado por"
    TEdit *Word_Search;
    TButton *B_Pesquisa;
    TDBGrid *DBGrid1;
    TQuery *Query;
    TDataSource *DataSource1;
    TPopupMenu *PopupMenu1;  // the grid's: OK (Enter), Cancela (Esc), &Pesquisar (F3)
    TMenuItem *OK1;
    TMenuItem *Cancela1;
    TMenuItem *Pesquisar1;
    TPopupMenu *PopupMenu2;  // the search panel's: &Localizar (Enter)
    TMenuItem *Localizar1;

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    QVariant Open();
    QVariant GetResults(int index) const;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void B_OKClick(QObject *sender);
    void B_CancelaClick(QObject *sender);
    void B_PesquisaClick(QObject *sender);
    void DBGrid1TitleClick(int column);

private:
    void ligaParametro();
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;

// F_PesquisaGlobal over a query text (its binds set by name, ":WordSearch" filled from the typed
// word when wordSearch): the chosen row's value of the result column (1-based), Null when
// nothing was chosen.
QVariant PesquisaGlobal(const QString &sql, int resultField, bool wordSearch, const QVariantMap &binds = {});

// Sorts the query behind a grid by a clicked column, toggling ascending and descending.
void OrdenaGridTitulo(TDBGrid *Grid, int Column);
