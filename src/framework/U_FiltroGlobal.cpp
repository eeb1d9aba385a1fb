/*
 * Turns a user's filter criterion and sort choice into a wrapped, checked SELECT over a list's own
 * SQL. Filtro copies the list query's parameters and fields and runs the dialog, or goes straight
 * to B_OKClick when hidden. The buttons append SQL text to MemoWhere; on OK, LeitorCriterio reads
 * that text back token by token and writes a new condition with binds. Query1 tries the statement
 * with a false condition before anything is handed back. SQL_MAINTABLE, CONDICAO_EXTRA and any
 * saved ordering must be set before Filtro is called.
 */
#include "framework/U_FiltroGlobal.h"

#include "db/SqlTokenizer.h"
#include "framework/U_PesquisaGlobal.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------------
// The criterion reader.

namespace {

using db::Token;
using db::TokenKind;

// The criterion is the user's own condition over the list's columns: comparisons, LIKE, BETWEEN,
// IN, IS [NOT] NULL, AND, OR, NOT, parentheses, arithmetic, ||, the built-in functions and
// SYSDATE, SYSTIMESTAMP and USER. What would make it more than one condition over the list is
// refused: a statement separator, a query of its own (a subquery into another table or a UNION),
// a comment, a bind, a schema routine, a column the list does not have. Texts and numbers are
// bound, never written into the statement.
class LeitorCriterio {
public:
    LeitorCriterio(const QString &criterio, const QStringList &campos, const QString &prefixo) : m_campos(campos), m_prefixo(prefixo)
    {
        // The whole text is tokenized and screened before any reading starts, so the grammar
        // methods below never meet blanks or the refused tokens.
        for (const Token &t : db::tokenize(criterio)) {
            if (t.kind == TokenKind::Space)
                continue;
            // These words are refused wherever they stand, not just at the start. FROM goes too,
            // so TRIM is accepted in its plain form but not as TRIM(LEADING '0' FROM X).
            if (t.kind == TokenKind::Comment || t.kind == TokenKind::Bind || t.sym(";") || t.is("SELECT") || t.is("UNION")
                || t.is("MINUS") || t.is("INTERSECT") || t.is("FROM"))
                throw ECriterioRecusado(QStringLiteral("\"%1\" não é permitido no critério.").arg(t.text.trimmed()));
            m_tokens.push_back(t);
        }
    }

    // Runs once per object, because it consumes m_pos and moves m_valores out. With prefix P, NOME
    // = 'Ana' AND IDADE > 30 becomes "NOME" = :P1 AND "IDADE" > :P2, with the values Ana and 30.
    TCriterioLigado le()
    {
        // A blank criterion is valid and means no condition: empty Sql and no values.
        if (m_tokens.empty())
            return {};
        expressao();
        // expressao stops at the first token it can't use, so anything left over is an error. In A
        // = 1 B = 2 it stops at B.
        if (m_pos < m_tokens.size())
            malFormado();
        return {m_saida.join(QLatin1Char(' ')), std::move(m_valores)};
    }

private:
    // Null at the end of the criterion. palavra and simbolo are then false, which ends the reading
    // loops. The pointers stay good because m_tokens doesn't change after the constructor.
    const Token *atual() const { return m_pos < m_tokens.size() ? &m_tokens[m_pos] : nullptr; }
    const Token *seguinte() const { return m_pos + 1 < m_tokens.size() ? &m_tokens[m_pos + 1] : nullptr; }
    bool palavra(const char *w) const { return atual() && atual()->is(w); }
    bool simbolo(const char *s) const { return atual() && atual()->sym(s); }

    [[noreturn]] void malFormado() const
    {
        // Running out of tokens, as in NOME =, is reported as incomplete; otherwise the message
        // names the token where reading stopped.
        if (!atual())
            throw ECriterioRecusado(QStringLiteral("O critério está incompleto."));
        throw ECriterioRecusado(QStringLiteral("Critério mal formado perto de \"%1\".").arg(atual()->text));
    }

    void emite(const QString &s) { m_saida << s; }
    // Checks, writes out and steps past one word. What is written is the constant from this code,
    // not the user's spelling.
    void exigePalavra(const char *w)
    {
        if (!palavra(w))
            malFormado();
        emite(QString::fromLatin1(w));
        ++m_pos;
    }
    void exigeSimbolo(const char *s)
    {
        if (!simbolo(s))
            malFormado();
        emite(QString::fromLatin1(s));
        ++m_pos;
    }

    // Top of the grammar, one method per level of precedence: OR here, AND in termo, NOT in fator,
    // comparisons in predicado, arithmetic in valor. Parentheses and function arguments in
    // primario come back here.
    void expressao()
    {
        // The outermost call counts as 1, so 199 nested levels pass and the next one is refused.
        // Function arguments count as levels as well as parentheses.
        if (++m_profundidade > 200)
            throw ECriterioRecusado(QStringLiteral("O critério tem parênteses demais."));
        termo();
        while (palavra("OR")) {
            exigePalavra("OR");
            termo();
        }
        --m_profundidade;
    }

    void termo()
    {
        fator();
        while (palavra("AND")) {
            exigePalavra("AND");
            fator();
        }
    }

    // Calls itself after NOT, so NOT NOT A = 1 is accepted. NOT applies to one predicate: in NOT A
    // = 1 AND B = 2 it covers A = 1.
    void fator()
    {
        if (palavra("NOT")) {
            exigePalavra("NOT");
            fator();
        } else {
            predicado();
        }
    }

    // One value, optionally followed by one comparison or test. A group such as (A = 1 OR B = 2)
    // also comes through here: primario reads it as a parenthesized value and no operator follows.
    void predicado()
    {
        valor();
        static const char *comparacoes[] = {"=", "<>", "!=", "<", "<=", ">", ">="};
        // One comparison per predicate. In A = B = C the second = is left unread, and le reports
        // it.
        for (const char *c : comparacoes)
            if (simbolo(c)) {
                exigeSimbolo(c);
                valor();
                return;
            }
        if (palavra("IS")) {
            exigePalavra("IS");
            if (palavra("NOT"))
                exigePalavra("NOT");
            exigePalavra("NULL");
            return;
        }
        // A NOT after a value must lead to LIKE, BETWEEN or IN. It is written out before the next
        // word is known, which does no harm because the failure below throws the output away.
        const bool negado = palavra("NOT");
        if (negado)
            exigePalavra("NOT");
        if (palavra("LIKE")) {
            exigePalavra("LIKE");
            valor();
            if (palavra("ESCAPE")) {
                exigePalavra("ESCAPE");
                valor();
            }
        } else if (palavra("BETWEEN")) {
            exigePalavra("BETWEEN");
            valor();
            // This AND belongs to BETWEEN and must be taken here, before termo sees it. In A
            // BETWEEN 1 AND 5 AND B = 2, the first AND is read here and the second by termo.
            exigePalavra("AND");
            valor();
        } else if (palavra("IN")) {
            exigePalavra("IN");
            exigeSimbolo("(");
            // At least one value is required, so IN () is refused.
            valor();
            while (simbolo(",")) {
                exigeSimbolo(",");
                valor();
            }
            exigeSimbolo(")");
        } else if (negado) {
            malFormado();
        }
        // Otherwise a value alone: the database's check says whether it is a condition.
    }

    // A value: terms joined by +, -, * , / and ||.
    void valor()
    {
        unario();
        // The operators are all read at one level, without precedence, because the tokens are
        // written out in the order they came. A + B * 2 stays A + B * 2 and the database applies
        // its own rules.
        while (simbolo("+") || simbolo("-") || simbolo("*") || simbolo("/") || simbolo("||")) {
            emite(atual()->text);
            ++m_pos;
            unario();
        }
    }

    void unario()
    {
        // The sign stays in the SQL and the number is bound without it: -5 becomes - :P1 with the
        // value 5.
        if (simbolo("-") || simbolo("+")) {
            emite(atual()->text);
            ++m_pos;
            unario();
            return;
        }
        primario();
    }

    // A fixed list, compared in upper case. A function missing from it is refused by primario even
    // if the database knows it, so new functions have to be added here.
    static bool funcaoPermitida(const Token &t)
    {
        static const QSet<QString> funcoes = {
            QStringLiteral("NVL"),       QStringLiteral("NVL2"),      QStringLiteral("DECODE"),   QStringLiteral("COALESCE"),
            QStringLiteral("UPPER"),     QStringLiteral("LOWER"),     QStringLiteral("INITCAP"),  QStringLiteral("TRIM"),
            QStringLiteral("LTRIM"),     QStringLiteral("RTRIM"),     QStringLiteral("SUBSTR"),   QStringLiteral("INSTR"),
            QStringLiteral("LENGTH"),    QStringLiteral("LPAD"),      QStringLiteral("RPAD"),     QStringLiteral("REPLACE"),
            QStringLiteral("CONCAT"),    QStringLiteral("TO_CHAR"),   QStringLiteral("TO_DATE"),  QStringLiteral("TO_NUMBER"),
            QStringLiteral("TRUNC"),     QStringLiteral("ROUND"),     QStringLiteral("ABS"),      QStringLiteral("MOD"),
            QStringLiteral("FLOOR"),     QStringLiteral("CEIL"),      QStringLiteral("POWER"),    QStringLiteral("SIGN"),
            QStringLiteral("GREATEST"),  QStringLiteral("LEAST"),     QStringLiteral("ADD_MONTHS"), QStringLiteral("LAST_DAY"),
            QStringLiteral("MONTHS_BETWEEN")};
        return t.kind == TokenKind::Word && funcoes.contains(t.text.toUpper());
    }

    // Stores the value and returns its bind. The number is the value's position plus one, so the
    // names run 1, 2, 3 in the order of m_valores; a repeated literal gets a bind of its own.
    QString liga(TFieldType tipo, const QVariant &valor)
    {
        const QString nome = m_prefixo + QString::number(m_valores.size() + 1);
        m_valores.push_back({nome, tipo, valor});
        return QLatin1Char(':') + nome;
    }

    // Removes the outer quotes and undoubles the inner ones: 'D''Avila' gives D'Avila. The token
    // must have both quotes, which primario checks first.
    static QString textoDoLiteral(const Token &t)
    {
        QString s = t.text.mid(1, t.text.size() - 2);
        s.replace(QLatin1String("''"), QLatin1String("'"));
        return s;
    }

    // Reads the smallest piece of a value. The order of the cases matters: fixed words come before
    // functions, and functions before columns.
    void primario()
    {
        const Token *t = atual();
        if (!t)
            malFormado();
        if (t->kind == TokenKind::String) {
            // A literal left open doesn't end in a quote. The length test catches a single quote
            // on its own, which would otherwise count as both the opening and the closing one.
            if (t->text.size() < 2 || !t->text.endsWith(QLatin1Char('\'')))
                malFormado();
            emite(liga(TFieldType::String, textoDoLiteral(*t)));
            ++m_pos;
            return;
        }
        if (t->kind == TokenKind::Number) {
            bool ok = false;
            // The C locale takes the point as decimal separator, whatever the user's system
            // settings.
            const double v = QLocale::c().toDouble(t->text, &ok);
            if (!ok)
                throw ECriterioRecusado(QStringLiteral("\"%1\" não é um número.").arg(t->text));
            emite(liga(TFieldType::Float, v));
            ++m_pos;
            return;
        }
        if (t->sym("(")) {
            exigeSimbolo("(");
            expressao();
            exigeSimbolo(")");
            return;
        }
        // Tested before the columns, so an unquoted USER is the database's word even when the list
        // has a column of that name.
        if (t->is("NULL") || t->is("SYSDATE") || t->is("SYSTIMESTAMP") || t->is("USER")) {
            emite(t->text.toUpper());
            ++m_pos;
            return;
        }
        // A word followed by an opening parenthesis is a function call, never a column, so a
        // column name can't be used that way.
        if (t->kind == TokenKind::Word && seguinte() && seguinte()->sym("(")) {
            if (!funcaoPermitida(*t))
                throw ECriterioRecusado(QStringLiteral("\"%1\" não é uma função permitida no critério.").arg(t->text));
            emite(t->text.toUpper());
            ++m_pos;
            exigeSimbolo("(");
            // An empty argument list passes here. Arguments are read by expressao, so the reader
            // also lets a condition through as an argument and leaves the database's trial to
            // judge it.
            if (!simbolo(")")) {
                expressao();
                while (simbolo(",")) {
                    exigeSimbolo(",");
                    expressao();
                }
            }
            exigeSimbolo(")");
            return;
        }
        if (t->kind == TokenKind::Word || t->kind == TokenKind::QuotedName) {
            const bool citado = t->kind == TokenKind::QuotedName;
            const QString nome = citado ? t->text.mid(1, t->text.size() - 2) : t->text;
            // The name written is the one from m_campos, in quotes, not the user's spelling. With
            // a column NOME, both nome and "NOME" come out as "NOME".
            emite(QLatin1Char('"') + coluna(nome, citado, t->text) + QLatin1Char('"'));
            ++m_pos;
            if (simbolo("."))
                malFormado();  // a name of another object
            return;
        }
        if (t->kind == TokenKind::Symbol)
            malFormado();
        throw ECriterioRecusado(QStringLiteral("\"%1\" não é permitido no critério.").arg(t->text));
    }

    // Finds the list's own spelling of a column, or throws. A quoted name is first sought exactly,
    // so "Valor" and "VALOR" can be told apart when the list has both; without an exact match it
    // falls back to the search that ignores case.
    QString coluna(const QString &nome, bool citado, const QString &escrito) const
    {
        if (citado)
            for (const QString &c : m_campos)
                if (c == nome)
                    return c;
        // The result is put between double quotes, so a column whose name contains one is passed
        // over here.
        for (const QString &c : m_campos)
            if (c.compare(nome, Qt::CaseInsensitive) == 0 && !c.contains(QLatin1Char('"')))
                return c;
        throw ECriterioRecusado(QStringLiteral("%1 não é um campo disponível.").arg(citado ? escrito : QLatin1Char('"') + escrito + QLatin1Char('"')));
    }

    // The input, without blanks, and the reading position in it. m_saida and m_valores grow
    // together as tokens are consumed.
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_profundidade = 0;
    QStringList m_campos;
    QString m_prefixo;
    QStringList m_saida;
    std::vector<TParametroFiltro> m_valores;
};

// True for names Oracle reads the same with or without quotes: an upper-case ASCII letter first,
// then letters, digits, _, $ or #. Lower case, accents, blanks and an empty name give false.
bool identificadorSimples(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_$#]*$"));
    return re.match(nome).hasMatch();
}

TSpeedButton *botao(QWidget *parent, const QString &caption, const QString &hint = QString())
{
    auto *b = new TSpeedButton(parent, caption);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    b->setMinimumWidth(36);
    return b;
}

// Texts from top to bottom as displayed. For ListFieldOrderSelect, which isn't sorted, that is the
// order of sort priority.
QStringList itens(const QListWidget *lista)
{
    QStringList out;
    for (int i = 0; i < lista->count(); ++i)
        out << lista->item(i)->text();
    return out;
}

}  // namespace

// A new reader for each call, so the bind numbers start again at 1.
TCriterioLigado LigaCriterio(const QString &criterio, const QStringList &campos, const QString &prefixo)
{
    return LeitorCriterio(criterio, campos, prefixo).le();
}

// The lines NOME and DATA desc give NOME,"DATA desc". LinhasDoTextoVirgulas takes a blank as a
// separator too, so without the quotes DATA desc would come back as two lines.
QString TextoVirgulas(const QStringList &linhas)
{
    QStringList partes;
    for (const QString &l : linhas) {
        // An empty line is written as "" so that it isn't lost on the way back.
        bool cita = l.isEmpty();
        for (QChar c : l)
            if (c.unicode() <= ' ' || c == QLatin1Char(',') || c == QLatin1Char('"'))
                cita = true;
        if (cita) {
            QString s = l;
            s.replace(QLatin1String("\""), QLatin1String("\"\""));
            partes << QLatin1Char('"') + s + QLatin1Char('"');
        } else {
            partes << l;
        }
    }
    return partes.join(QLatin1Char(','));
}

// Accepts commas, blanks or both between items. A,,B gives A, an empty item and B; a comma at the
// very end adds no item.
QStringList LinhasDoTextoVirgulas(const QString &texto)
{
    QStringList out;
    int i = 0;
    const int n = int(texto.size());
    auto pulaBrancos = [&] {
        while (i < n && texto[i].unicode() <= ' ')
            ++i;
    };
    pulaBrancos();
    while (i < n) {
        QString item;
        if (texto[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (texto[i] == QLatin1Char('"')) {
                    // Inside quotes, a doubled quote is one quote character and a single one
                    // closes the item. An item left open runs to the end of the text.
                    if (i + 1 < n && texto[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto[i++];
            }
        } else {
            while (i < n && texto[i].unicode() > ' ' && texto[i] != QLatin1Char(','))
                item += texto[i++];
        }
        out << item;
        pulaBrancos();
        // At most one comma is taken per item, so a second one stands for an empty item in the
        // next turn. It also guarantees progress when the item itself was empty.
        if (i < n && texto[i] == QLatin1Char(',')) {
            ++i;
            pulaBrancos();
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

TF_FiltroGlobal::TF_FiltroGlobal(QWidget *owner) : TForm(owner)
{
    // Builds both tabs and wires the buttons. The widgets belong to their Qt parents, so the form
    // needs no destructor for them. The lists stay empty until Filtro fills them.
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    SetCaption(QStringLiteral("Filtro"));
    resize(620, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new TToolBar(this);
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    PageControl1 = new TPageControl(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);

    TabCriterio = new TTabSheet(PageControl1, QStringLiteral("Critério de Seleção"));
    auto *cl = new QGridLayout(TabCriterio);
    cl->addWidget(new TLabel(TabCriterio, QStringLiteral("Campos disponíveis")), 0, 0);
    cl->addWidget(new TLabel(TabCriterio, QStringLiteral("Critério")), 0, 1);
    ListFieldWhere = new QListWidget(TabCriterio);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    // Affects display only: columns are looked up by their text, never by row.
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere = new TMemo(TabCriterio);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    cl->addWidget(ListFieldWhere, 1, 0);
    cl->addWidget(MemoWhere, 1, 1);
    auto *acoes = new QWidget(TabCriterio);
    auto *al = new QHBoxLayout(acoes);
    B_Limpar = botao(acoes, QStringLiteral("&Limpar"));
    B_Restaurar = botao(acoes, QStringLiteral("&Restaurar"));
    al->addWidget(B_Limpar);
    al->addWidget(B_Restaurar);
    al->addStretch(1);
    cl->addWidget(acoes, 2, 1);
    GroupOperadores = new TGroupBox(TabCriterio, QStringLiteral("Operadores"));
    auto *ol = new QGridLayout(GroupOperadores);
    B_Igual = botao(GroupOperadores, QStringLiteral("="), QStringLiteral("Igual"));
    B_Diferente = botao(GroupOperadores, QStringLiteral("<>"), QStringLiteral("Diferente"));
    B_Menor = botao(GroupOperadores, QStringLiteral("<"), QStringLiteral("Menor"));
    B_MenorIgual = botao(GroupOperadores, QStringLiteral("<="), QStringLiteral("Menor ou Igual"));
    B_Maior = botao(GroupOperadores, QStringLiteral(">"), QStringLiteral("Maior"));
    B_MaiorIgual = botao(GroupOperadores, QStringLiteral(">="), QStringLiteral("Maior ou Igual"));
    B_AbreParenteses = botao(GroupOperadores, QStringLiteral("("), QStringLiteral("Abre Parênteses"));
    B_FechaParenteses = botao(GroupOperadores, QStringLiteral(")"), QStringLiteral("Fecha Parênteses"));
    B_E = botao(GroupOperadores, QStringLiteral("E"));
    B_OU = botao(GroupOperadores, QStringLiteral("OU"));
    B_IniciadoPor = botao(GroupOperadores, QStringLiteral("Iniciado por"));
    B_FinalizadoPor = botao(GroupOperadores, QStringLiteral("Finalizado por"));
    B_Contendo = botao(GroupOperadores, QStringLiteral("Contendo"));
    B_Periodo = botao(GroupOperadores, QStringLiteral("Período"));
    const QList<TSpeedButton *> ops{B_Igual, B_Diferente, B_Menor, B_MenorIgual, B_Maior, B_MaiorIgual, B_AbreParenteses,
                                    B_FechaParenteses, B_E, B_OU, B_IniciadoPor, B_FinalizadoPor, B_Contendo, B_Periodo};
    // Five buttons to a row, in the order of ops: B_AbreParenteses has index 6 and lands in row 1,
    // column 1.
    for (int i = 0; i < ops.size(); ++i)
        ol->addWidget(ops[i], i / 5, i % 5);
    cl->addWidget(GroupOperadores, 3, 0, 1, 2);

    TabClassificacao = new TTabSheet(PageControl1, QStringLiteral("Classificação"));
    auto *sl = new QGridLayout(TabClassificacao);
    sl->addWidget(new TLabel(TabClassificacao, QStringLiteral("Campos disponíveis")), 0, 0);
    sl->addWidget(new TLabel(TabClassificacao, QStringLiteral("Classificar por")), 0, 2);
    ListFieldOrder = new QListWidget(TabClassificacao);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    // Kept sorted, so a field given back by B_RemoveClick returns to its alphabetical place.
    // ListFieldOrderSelect below must stay unsorted, because its row order is the sort priority.
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect = new QListWidget(TabClassificacao);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    auto *meio = new QWidget(TabClassificacao);
    auto *ml = new QVBoxLayout(meio);
    B_Adiciona = botao(meio, QStringLiteral("&Adiciona >>"));
    B_Remove = botao(meio, QStringLiteral("<< &Remove"));
    CheckDecrescente = new TCheckBox(meio, QStringLiteral("Decrescente"));
    ml->addWidget(B_Adiciona);
    ml->addWidget(B_Remove);
    ml->addWidget(CheckDecrescente);
    ml->addStretch(1);
    sl->addWidget(ListFieldOrder, 1, 0);
    sl->addWidget(meio, 1, 1);
    sl->addWidget(ListFieldOrderSelect, 1, 2);

    // Used just by B_OKClick to try the statement; the list's own query is not run or changed by
    // this form.
    Query1 = new TQuery(this);
    Query1->SetDatabaseName(QStringLiteral("Data_Base"));

    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    B_Limpar->OnClick = [this](QObject *) { MemoWhere->SetText(QString()); };
    // StrWhere is the criterion as it stood when Filtro was last called, so this undoes the edits
    // made since then.
    B_Restaurar->OnClick = [this](QObject *) { MemoWhere->SetText(StrWhere); };
    B_Igual->OnClick = [this](QObject *) { comparacao(QStringLiteral("="), QStringLiteral("Valor igual a")); };
    B_Diferente->OnClick = [this](QObject *) { comparacao(QStringLiteral("<>"), QStringLiteral("Diferente de")); };
    B_Menor->OnClick = [this](QObject *) { comparacao(QStringLiteral("<"), QStringLiteral("Menor que")); };
    B_MenorIgual->OnClick = [this](QObject *) { comparacao(QStringLiteral("<="), QStringLiteral("Menor ou igual a")); };
    B_Maior->OnClick = [this](QObject *) { comparacao(QStringLiteral(">"), QStringLiteral("Maior que")); };
    B_MaiorIgual->OnClick = [this](QObject *) { comparacao(QStringLiteral(">="), QStringLiteral("Maior ou igual a")); };
    B_AbreParenteses->OnClick = [this](QObject *) { acrescenta(QStringLiteral(" ( ")); };
    B_FechaParenteses->OnClick = [this](QObject *) { acrescenta(QStringLiteral(" ) ")); };
    // The captions are E and OU, but the text must be AND and OR, the words LeitorCriterio knows.
    B_E->OnClick = [this](QObject *) { acrescenta(QStringLiteral(" AND ")); };
    B_OU->OnClick = [this](QObject *) { acrescenta(QStringLiteral(" OR ")); };
    // The two flags say whether a % goes before and after the value.
    B_IniciadoPor->OnClick = [this](QObject *) { semelhanca(QStringLiteral("Iniciado por"), false, true); };
    B_Contendo->OnClick = [this](QObject *) { semelhanca(QStringLiteral("Contendo"), true, true); };
    B_FinalizadoPor->OnClick = [this](QObject *) { semelhanca(QStringLiteral("Finalizado por"), true, false); };
    B_Periodo->OnClick = [this](QObject *) { periodo(); };
    B_Adiciona->OnClick = [this](QObject *s) { B_AdicionaClick(s); };
    B_Remove->OnClick = [this](QObject *s) { B_RemoveClick(s); };
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { B_AdicionaClick(ListFieldOrder); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { B_RemoveClick(ListFieldOrderSelect); });
}

// Adds at the end of the criterion, whatever the cursor position. Callers supply the leading blank
// that keeps the pieces apart.
void TF_FiltroGlobal::acrescenta(const QString &texto) { MemoWhere->SetText(MemoWhere->Text() + texto); }

QString TF_FiltroGlobal::campoSelecionado() const
{
    const QList<QListWidgetItem *> sel = ListFieldWhere->selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text();
}

// Writes a typed value as SQL text according to the field's type. Returns false, after telling the
// user, just for an invalid date; saida is then untouched. A field not found, or no MTable, is
// treated as text.
bool TF_FiltroGlobal::literal(const QString &campo, const QString &valor, QString &saida) const
{
    const TField *f = MTable ? MTable->FindField(campo) : nullptr;
    const TFieldType tipo = f ? f->DataType() : TFieldType::String;
    if (tipo == TFieldType::String || tipo == TFieldType::Memo) {
        QString s = valor;
        // Doubled here and undoubled again by textoDoLiteral, so D'Avila reaches its bind as
        // typed.
        s.replace(QLatin1String("'"), QLatin1String("''"));
        saida = QLatin1Char('\'') + s + QLatin1Char('\'');
        return true;
    }
    if (tipo == TFieldType::DateTime) {
        const QStringList partes = valor.trimmed().split(QLatin1Char('/'));
        QDate data;
        if (partes.size() == 3) {
            bool okD = false, okM = false, okA = false;
            // Day first: 5/3/2024 is 5 March and gives TO_DATE('05/03/2024','DD-MM-YYYY'). QDate
            // itself rejects days that don't exist, such as 31/2/2024.
            data = QDate(partes[2].toInt(&okA), partes[1].toInt(&okM), partes[0].toInt(&okD));
            if (!okD || !okM || !okA)
                data = QDate();
        }
        if (!data.isValid()) {
            MessageBox(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            return false;
        }
        // Oracle accepts a slash in the text where the format has a hyphen. On OK both texts turn
        // into binds, and TO_DATE is in the list of permitted functions.
        saida = QStringLiteral("TO_DATE('%1','DD-MM-YYYY')").arg(data.toString(QStringLiteral("dd/MM/yyyy")));
        return true;
    }
    // Other types go in as typed; whether the text is a number is found out when LeitorCriterio
    // reads the criterion.
    saida = valor;
    return true;
}

void TF_FiltroGlobal::comparacao(const QString &operador, const QString &titulo)
{
    QString valor;
    // Cancelling counts as an empty value. The missing-field message still appears in that case,
    // because the field is checked after the question.
    if (!InputQuery(titulo, titulo, valor))
        valor.clear();
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        MessageBox(QStringLiteral("Selecione um campo disponível!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    if (valor.isEmpty())
        return;
    QString lit;
    if (!literal(campo, valor, lit))
        return;
    // arg with several texts fills them in one pass, so a %1 or %2 typed by the user stays as it
    // is. The result looks like "NOME" = 'Ana', with a leading blank.
    acrescenta(QStringLiteral(" \"%1\" %2 %3").arg(campo, operador, lit));
}

// The field is checked before the user is asked, and its absence raises an exception instead of
// showing a message as comparacao does.
void TF_FiltroGlobal::semelhanca(const QString &titulo, bool antes, bool depois)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty())
        throw Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    QString valor;
    if (!InputQuery(titulo, titulo, valor))
        return;
    valor = valor.trimmed();
    if (valor.isEmpty())
        return;
    // The pattern is written as text whatever the field's type, so literal isn't used and the
    // quotes are doubled here. With both flags, silva gives "NOME" like '%silva%'.
    valor.replace(QLatin1String("'"), QLatin1String("''"));
    acrescenta(QStringLiteral(" \"%1\" like '%2%3%4'")
                   .arg(campo, antes ? QStringLiteral("%") : QString(), valor, depois ? QStringLiteral("%") : QString()));
}

void TF_FiltroGlobal::periodo()
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        MessageBox(QStringLiteral("Selecione um campo disponível!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    QString inicial, final_;
    if (!InputQuery(QStringLiteral("Valor Inicial"), QStringLiteral("Valor Inicial"), inicial))
        return;
    if (!InputQuery(QStringLiteral("Valor Final"), QStringLiteral("Valor Final"), final_))
        return;
    QString a, b;
    // Both limits are converted before anything is appended, so a bad date in either leaves the
    // criterion as it was. A bad first date skips the second, and one message is shown.
    if (!literal(campo, inicial, a) || !literal(campo, final_, b))
        return;
    acrescenta(QStringLiteral(" \"%1\" BETWEEN %2 AND %3").arg(campo, a, b));
}

void TF_FiltroGlobal::B_AdicionaClick(QObject *)
{
    QListWidgetItem *item = ListFieldOrder->currentItem();
    // The current item can exist without being selected, so both are checked.
    if (!item || !item->isSelected())
        return;
    const QString nome = item->text() + (CheckDecrescente->Checked() ? QStringLiteral(" desc") : QString());
    // takeItem hands the item over to the caller, which must delete it. The name has been copied
    // above because the item is gone afterwards.
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    ListFieldOrderSelect->addItem(nome);
}

void TF_FiltroGlobal::B_RemoveClick(QObject *)
{
    QListWidgetItem *item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected())
        return;
    QString nome = item->text();
    // Undoes the suffix from B_AdicionaClick, five characters with the blank: DATA desc goes back
    // as DATA, the name Filtro and ordemSql work with.
    if (nome.endsWith(QLatin1String(" desc")))
        nome.chop(5);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(nome);
}

QString TF_FiltroGlobal::Ordenacao() const { return TextoVirgulas(itens(ListFieldOrderSelect)); }

// Replaces the chosen fields without touching ListFieldOrder. Call it before Filtro, which leaves
// the chosen fields out of the available ones.
void TF_FiltroGlobal::SetOrdenacao(const QString &texto)
{
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(LinhasDoTextoVirgulas(texto));
}

// NOME, DATA desc and Valor Total give NOME,DATA desc,"Valor Total". Names aren't compared with
// the list's columns here; one that came in through SetOrdenacao and no longer exists fails in
// B_OKClick's trial.
QString TF_FiltroGlobal::ordemSql() const
{
    QStringList partes;
    for (QString nome : itens(ListFieldOrderSelect)) {
        const bool desc = nome.endsWith(QLatin1String(" desc"));
        if (desc)
            nome.chop(5);
        if (nome.isEmpty() || nome.contains(QLatin1Char('"')))
            continue;  // not a column name that can be written
        // Names other than plain upper-case ones are written quoted, as the result names them.
        QString coluna = identificadorSimples(nome) ? nome : QLatin1Char('"') + nome + QLatin1Char('"');
        // desc goes outside the quotes, since inside them it would be part of the column name.
        partes << coluna + (desc ? QStringLiteral(" desc") : QString());
    }
    return partes.join(QLatin1Char(','));
}

QString TF_FiltroGlobal::Filtro(TQuery *MainTable, bool Oculto)
{
    // The pointer is kept, not owned, and must stay valid while the dialog is used. MainTable
    // can't be null, and its fields must already be present: with none, the criterion has no
    // column it can name.
    MTable = MainTable;
    // Copies of the current parameters. They remain in ParametersValues if the dialog is
    // cancelled, matching the unchanged SQL returned then.
    ParametersValues.clear();
    for (int i = 0; i < MainTable->Params.Count(); ++i) {
        const TParam *p = MainTable->Params.Items(i);
        ParametersValues.push_back({p->Name(), p->DataType, p->Value()});
    }
    ParametersCount = int(ParametersValues.size());

    QStringList campos;
    for (int i = 0; i < MainTable->FieldCount(); ++i)
        campos << MainTable->Fields(i)->FieldName();
    ListFieldWhere->clear();
    ListFieldWhere->addItems(campos);
    const QStringList escolhidos = itens(ListFieldOrderSelect);
    ListFieldOrder->clear();
    // A field is in one list or the other, so both forms of a chosen name are checked, with and
    // without desc.
    for (const QString &c : campos)
        if (!escolhidos.contains(c) && !escolhidos.contains(c + QStringLiteral(" desc")))
            ListFieldOrder->addItem(c);
    StrWhere = MemoWhere->Text();

    // Cleared at each call so that an earlier acceptance can't be taken for this one.
    m_aceito = false;
    ResultCommand.clear();
    // Hidden mode applies the criterion and ordering already in the controls without opening the
    // form. An error still shows its message, and the list keeps its SQL.
    if (Oculto)
        B_OKClick(B_OK);
    else
        ShowModal();
    // After Cancel or a refusal the caller gets the current SQL back, so the result can be used
    // without checking how the dialog ended.
    return m_aceito ? ResultCommand : MainTable->SQL.Text();
}

void TF_FiltroGlobal::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }

// Reads the criterion, builds the statement, tries it in the database and only then stores the
// results. Both error paths return without a modal result, so an open dialog stays open with the
// text ready to correct.
void TF_FiltroGlobal::B_OKClick(QObject *)
{
    QStringList campos;
    if (MTable)
        for (int i = 0; i < MTable->FieldCount(); ++i)
            campos << MTable->Fields(i)->FieldName();
    TCriterioLigado criterio;
    try {
        criterio = LigaCriterio(MemoWhere->Text(), campos, PrefixoValores());
    } catch (const ECriterioRecusado &e) {
        MessageBox(QStringLiteral("Erro no filtro!\rCritério de seleção não aceito: ") + e.Message()
                       + QStringLiteral("\rO critério aceita somente os campos disponíveis, os operadores de comparação (=, <>, <, <=, >, >=, "
                                        "LIKE, BETWEEN, IN, IS NULL), AND, OR, NOT, parênteses e valores."),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }

    const QString memo = criterio.Sql.trimmed();
    // CONDICAO_EXTRA is SQL supplied by the form's caller; it is joined as it stands and doesn't
    // go through LigaCriterio.
    const QString extra = CONDICAO_EXTRA.trimmed();
    QString condicao;
    // The parentheses keep an OR from escaping: A = 1 OR B = 2 with the extra C = 3 gives (A = 1
    // OR B = 2) AND (C = 3). Without them AND would bind first and C = 3 would apply to B = 2
    // alone.
    if (!memo.isEmpty() && !extra.isEmpty())
        condicao = QStringLiteral("(") + memo + QStringLiteral(") AND (") + extra + QStringLiteral(")");
    else if (!memo.isEmpty())
        condicao = QStringLiteral("(") + memo + QStringLiteral(")");
    else if (!extra.isEmpty())
        condicao = QStringLiteral("(") + extra + QStringLiteral(")");
    const QString ordem = ordemSql();
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    // kClausulaOrderBy is written just when there is an ordering.
    const QString ordenacao = ordem.isEmpty() ? QString() : QLatin1Char(' ') + kClausulaOrderBy + QStringLiteral(" order by ") + ordem;
    const QString resultado = base + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao) + ordenacao;
    // The same statement with a condition that is never true: the database checks columns, types
    // and ordering but returns no rows. Since condicao is already in parentheses, 1 = 0 covers all
    // of it.
    const QString teste = base + (condicao.isEmpty() ? QStringLiteral(" where 1 = 0") : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0")) + ordenacao;

    // The list's own parameters (a former criterion's values left out) and the new values.
    std::vector<TParametroFiltro> parametros;
    // When a filtered list is filtered again, its parameters include the former values. If the old
    // criterion had two and the new one has one, FILTRO_VALOR_2 would linger. A list's own
    // parameter must therefore not start with this prefix.
    for (const TParametroFiltro &p : ParametersValues)
        if (!p.Nome.startsWith(PrefixoValores(), Qt::CaseInsensitive))
            parametros.push_back(p);
    for (const TParametroFiltro &p : criterio.Valores)
        parametros.push_back(p);

    try {
        Query1->Close();
        Query1->SQL.Clear();
        Query1->SQL.Add(teste);
        for (const TParametroFiltro &p : parametros)
            if (TParam *q = Query1->Params.FindParam(p.Nome)) {
                q->SetValue(p.Valor);
                // Set after the value, so the recorded type is the one that remains.
                q->DataType = p.Tipo;
            }
        Query1->Open();
        // Nothing is read from the result; opening without an error is the whole test.
        Query1->Close();
    } catch (const EAbort &) {
        // Must come before the general handler, so that an abort passes to the caller without a
        // message.
        throw;
    } catch (const std::exception &e) {
        Query1->Close();
        // Exception carries its text as a QString; for other exceptions what() is read as UTF-8.
        const QString mensagem = dynamic_cast<const Exception *>(&e) ? static_cast<const Exception &>(e).Message() : QString::fromUtf8(e.what());
        MessageBox(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") + mensagem, QStringLiteral("Erro"),
                   MB_OK | MB_ICONERROR);
        return;
    }
    // From here on the statement has passed. Parameters, count, SQL and acceptance change
    // together, so the caller never gets new SQL with old parameters.
    ParametersValues = std::move(parametros);
    ParametersCount = int(ParametersValues.size());
    // The version without 1 = 0, which returns the rows.
    ResultCommand = resultado;
    m_aceito = true;
    SetModalResult(mrOk);
}
