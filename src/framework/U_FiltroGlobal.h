#pragma once
// The filter and sort dialog of the first list family: a selection criterion over the list's
// columns, composed with buttons or typed, and an ordering; the list's initial SQL is wrapped as a
// derived table with them, checked against the database without fetching rows, and handed back.
// The criterion is read, not run as typed: only the list's columns, comparisons, AND, OR, NOT,
// parentheses and values are accepted, and every value becomes a bound parameter.
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "vcl/Controls.h"

#include <QListWidget>
#include <vector>

// One parameter of the list query or of the criterion: name, data type and value.
struct TParametroFiltro {
    QString Nome;
    TFieldType Tipo = TFieldType::Unknown;
    QVariant Valor;
};

// A criterion the dialog does not accept; the message says why.
class ECriterioRecusado : public Exception {
public:
    explicit ECriterioRecusado(const QString &message) : Exception(message) {}
};

struct TCriterioLigado {
    QString Sql;                              // the condition with binds in place of the values
    std::vector<TParametroFiltro> Valores;    // the values, in the order of their binds
};

// Reads a criterion, one condition over the given columns, into a condition with bound values
// (binds named prefixo + 1, 2, ...): comparisons, [NOT] LIKE, [NOT] BETWEEN, [NOT] IN,
// IS [NOT] NULL, AND, OR, NOT, parentheses, arithmetic, ||, the built-in functions, SYSDATE,
// SYSTIMESTAMP and USER over the columns, texts and numbers. Raises ECriterioRecusado for what
// would make it more than that: a ";", a query of its own (SELECT, UNION ...), a comment, a bind,
// another object's name, a function that is not a built-in, a column the list does not have.
TCriterioLigado LigaCriterio(const QString &criterio, const QStringList &campos, const QString &prefixo);

// The comma text of a list of lines (a line with blanks, commas or quotes in double quotes) and
// back, as the list screens keep the chosen ordering.
QString TextoVirgulas(const QStringList &linhas);
QStringList LinhasDoTextoVirgulas(const QString &texto);

class TF_FiltroGlobal : public TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget *owner = nullptr);

    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TPageControl *PageControl1;
    TTabSheet *TabCriterio;       // "Critério de Seleção"
    TTabSheet *TabClassificacao;  // "Classificação"
    QListWidget *ListFieldWhere;
    TMemo *MemoWhere;
    TSpeedButton *B_Limpar;
    TSpeedButton *B_Restaurar;
    TGroupBox *GroupOperadores;
    TSpeedButton *B_Igual;
    TSpeedButton *B_Diferente;
    TSpeedButton *B_Menor;
    TSpeedButton *B_MenorIgual;
    TSpeedButton *B_Maior;
    TSpeedButton *B_MaiorIgual;
    TSpeedButton *B_AbreParenteses;
    TSpeedButton *B_FechaParenteses;
    TSpeedButton *B_E;
    TSpeedButton *B_OU;
    TSpeedButton *B_IniciadoPor;
    TSpeedButton *B_FinalizadoPor;
    TSpeedButton *B_Contendo;
    TSpeedButton *B_Periodo;
    QListWidget *ListFieldOrder;
    QListWidget *ListFieldOrderSelect;
    TSpeedButton *B_Adiciona;
    TSpeedButton *B_Remove;
    TCheckBox *CheckDecrescente;
    TQuery *Query1;

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    TQuery *MTable = nullptr;
    QString StrWhere;
    QString ResultCommand;
    int ParametersCount = 0;
    std::vector<TParametroFiltro> ParametersValues;

    // The bound values of a criterion are named with this prefix.
    static QString PrefixoValores() { return QStringLiteral("FILTRO_VALOR_"); }

    QString Filtro(TQuery *MainTable, bool Oculto);
    // The chosen ordering as the list screens keep it (comma text of ListFieldOrderSelect).
    QString Ordenacao() const;
    void SetOrdenacao(const QString &texto);

    void B_OKClick(QObject *sender);
    void B_CancelaClick(QObject *sender);
    void B_AdicionaClick(QObject *sender);
    void B_RemoveClick(QObject *sender);

private:
    void comparacao(const QString &operador, const QString &titulo);
    void semelhanca(const QString &titulo, bool antes, bool depois);
    void periodo();
    void acrescenta(const QString &texto);
    QString campoSelecionado() const;
    bool literal(const QString &campo, const QString &valor, QString &saida) const;
    QString ordemSql() const;
    bool m_aceito = false;
};
