/*
 * Runs one document model end to end: a typed or looked-up code goes through edtDocumentoExit,
 * which drops the previous model's queries, empties gbParametros and has MontaParametros build new
 * controls. The link between database and screen is the object name: a control bears its
 * parameter's NOME, its lookup button "psq" plus that name, its description label "lblPsq" plus
 * that name. Through a callback, Modelo has AtribuiParametros copy the control values into the
 * model's queries, and executa picks the report or the office route. The silent entry points fill
 * the same controls first, so the controls are the single source of parameter values.
 */
#include "edoc/U_ImprimeDocumento.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

TF_ImprimeDocumento *F_ImprimeDocumento = nullptr;

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Usable height of the screen the widget is on, taskbar excluded. With no screen at all it answers
// 768, so the growth limit in MontaParametros still has a number to work with.
int alturaTela(QWidget *w)
{
    QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().height() : 768;
}

// The lookup's answer as a date, when it reads as one.
QDate comoData(const QVariant &v)
{
    // Typed values are taken as they are, so the text formats below matter just for answers that
    // arrive as strings or other types.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // The text must match a whole format, and the first match wins. "2024-03-05" fails dd/MM/yyyy,
    // then matches yyyy-MM-dd and gives 5 March 2024; "05/03/2024" is read day first and gives the
    // same date. A time part is accepted and dropped. Text that fits no format gives an invalid
    // QDate, which recebeResposta checks for.
    const QString t = v.toString().trimmed();
    for (const QString &f : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy hh:mm:ss"), QStringLiteral("yyyy-MM-ddThh:mm:ss")}) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid())
            return d.date();
        const QDate dd = QDate::fromString(t, f);
        if (dd.isValid())
            return dd;
    }
    return QDate();
}

}  // namespace

// Builds the form in code: the document row on top, then the parameter group, the two queries and
// the event handlers. Modelo gets this form as owner, and AtribuiParametros later looks for the
// model's queries among the form's direct children.
TF_ImprimeDocumento::TF_ImprimeDocumento(QWidget *owner) : TF_Print_Form5(owner), Modelo(this, TTelaModelo::Geral)
{
    setObjectName(QStringLiteral("F_ImprimeDocumento"));
    SetCaption(QStringLiteral("Impressão de Documentos"));
    auto *l = new QVBoxLayout(Panel_Client);
    l->setContentsMargins(4, 4, 4, 4);
    auto *linha = new QHBoxLayout;
    lblCodigo = new TLabel(Panel_Client, QStringLiteral("Documento"));
    edtDocumento = new TEdit(Panel_Client);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setFixedWidth(80);
    btnDocumento = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    btnDocumento->setObjectName(QStringLiteral("btnDocumento"));
    // Without a focus policy the button cannot take the focus by click or Tab, so pressing it does
    // not by itself leave the edit and start its exit handler.
    btnDocumento->setFocusPolicy(Qt::NoFocus);
    lblDocumento = new TLabel(Panel_Client, QStringLiteral("<Nenhum>"));
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    linha->addWidget(lblCodigo);
    linha->addWidget(edtDocumento);
    linha->addWidget(btnDocumento);
    linha->addWidget(lblDocumento, 1);
    l->addLayout(linha);
    // The stretch takes the spare height above the group, so the group stays at the bottom while
    // its own fixed height decides its size.
    l->addStretch(1);
    gbParametros = new TGroupBox(Panel_Client, QStringLiteral("Parâmetros"));
    gbParametros->setObjectName(QStringLiteral("gbParametros"));
    // 25 is the height of the empty group. LimpaParametros returns to it, and to the form height
    // of 145 set at the end of this constructor, so these numbers must change together.
    gbParametros->setFixedHeight(25);
    l->addWidget(gbParametros);

    qryParametros = new TQuery(this);
    qryParametros->SetName(QStringLiteral("qryParametros"));
    qryParametros->SetDatabaseName(QStringLiteral("Data_Base"));
    // Internal parameters are left out; NVL makes a null flag count as not internal. The id as
    // second sort key keeps the screen order stable when two parameters share an ORDEM.
    qryParametros->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #7730*/ P.NOME, P.LABEL, P.TIPO, P.VALOR_DEFAULT, P.TAMANHO, P.ORDEM, P.PESQUISA_DESCRICAO, P.ID_MODELO_DOCUMENTO_QUERY,\n"
        "       M.TIPO TIPO_MODELO\n"
        "  FROM NOVRA.MODELO_DOCUMENTO_PARAMETRO P\n"
        "  JOIN NOVRA.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO\n"
        " WHERE P.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO AND NVL(P.PARAMETRO_INTERNO, 0) = 0\n"
        " ORDER BY P.ORDEM, P.ID_MODELO_DOCUMENTO_PARAMETRO"));
    Q_Reports = new TQuery(this);
    Q_Reports->SetName(QStringLiteral("Q_Reports"));
    Q_Reports->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Reports->SQL.SetText(QStringLiteral("SELECT /*PRG #7730*/ ID_MODELO_DOCUMENTO, DESCRICAO, NOME_ARQUIVO, MODELO, TIPO FROM NOVRA.MODELO_DOCUMENTO\n"
                                          " WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));

    // Hands the engine a way back into the form, so that it can request parameter values without
    // knowing the controls. Capturing this is sound because Modelo is a member and ends with the
    // form.
    Modelo.AtribuiParametros = [this](double m) { AtribuiParametros(m); };
    btnDocumento->OnClick = [this](QObject *s) { btnDocumentoClick(s); };
    edtDocumento->OnEnter = [this](QObject *s) { edtDocumentoEnter(s); };
    edtDocumento->OnChange = [this](QObject *s) { edtDocumentoChange(s); };
    edtDocumento->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { edtDocumentoKeyDown(s, k, m); };
    edtDocumento->OnExit = [this](QObject *s) { edtDocumentoExit(s); };
    gbParametros->OnEnter = [this](QObject *s) { gbParametrosEnter(s); };
    B_Visualiza->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject *) { Close(); };
    resize(520, 145);
}

TF_ImprimeDocumento::~TF_ImprimeDocumento()
{
    // The global is cleared just when it points to this instance; destroying a second form must
    // not take the pointer away from the first.
    if (F_ImprimeDocumento == this)
        F_ImprimeDocumento = nullptr;
}

void TF_ImprimeDocumento::FormCreate() { TF_Print_Form5::FormCreate(); }

void TF_ImprimeDocumento::FormClose(TCloseAction &action)
{
    TF_Print_Form5::FormClose(action);
    try {
        // The code is read from the edit, so text that is no number asks for model 0 here.
        Modelo.DestroiConsultasModelo(codigo());
    } catch (const std::exception &) {
        // Closing goes on; the components go with the form.
    }
    // Placed after the try block so that the applications are also closed when dropping the
    // queries fails.
    Modelo.FechaAplicativos();
}

// The edit's text as a model code. "12" gives 12, while an empty edit or "12a" gives 0, so callers
// cannot tell a typed 0 from unreadable text.
double TF_ImprimeDocumento::codigo() const
{
    bool ok = false;
    const double v = edtDocumento->Text().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Finds a parameter's control by name among the direct children of the group. Case is ignored
// because the names also come from SQL placeholders, which need not be written as NOME is stored.
// It answers null when nothing matches, and callers rely on that to pass over unknown parameters.
QWidget *TF_ImprimeDocumento::controle(const QString &nome) const
{
    for (QObject *o : gbParametros->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void TF_ImprimeDocumento::btnDocumentoClick(QObject *)
{
    edtDocumento->setFocus();
    // The list is restricted by the same access condition that edtDocumentoExit applies to a typed
    // code.
    const QVariant r = F_PesquisaGlobal5->Open(QStringLiteral("SELECT M.ID_MODELO_DOCUMENTO \"Código\", M.DESCRICAO \"Descrição\"\n"
                                                              "  FROM NOVRA.MODELO_DOCUMENTO M\n WHERE ") +
                                                   CondicaoAcessoModelo(QStringLiteral("M.ID_GRUPO_DOCUMENTO_PASTA")),
                                               1, 2, 1, pgWordSearch);
    if (!r.isNull()) {
        edtDocumento->SetText(TextoDoValor(r));
        // Setting the text does not leave the edit, so the exit handler is called directly to load
        // the chosen model.
        edtDocumentoExit(edtDocumento);
    }
}

// NovoDocumento is a working copy: edtDocumentoExit reads the edit again before it compares, so
// loading does not depend on this handler or on the change handler below.
void TF_ImprimeDocumento::edtDocumentoEnter(QObject *) { NovoDocumento.clear(); }

void TF_ImprimeDocumento::edtDocumentoChange(QObject *) { NovoDocumento = edtDocumento->Text(); }

void TF_ImprimeDocumento::edtDocumentoKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers)
{
    // Tab and Enter load the model at the key press, before the focus moves. The normal exit that
    // follows finds the text unchanged and returns at once. The key is not cleared, so it keeps
    // its usual effect.
    if (key == VK_TAB || key == VK_RETURN)
        edtDocumentoExit(sender);
}

// Switches the form to the code in the edit. It is reached from the key handler, the real exit,
// the lookup button and semTela, often twice for one change, and so it must be harmless when
// repeated.
void TF_ImprimeDocumento::edtDocumentoExit(QObject *)
{
    NovoDocumento = edtDocumento->Text();
    // The comparison is on raw text, so "12" and "12 " count as a change and rebuild the controls.
    if (NovoDocumento == AntigoDocumento)
        return;
    bool ok = false;
    // The old code has to come from AntigoDocumento, since the edit, and with it codigo(), already
    // holds the new one.
    const double antigo = AntigoDocumento.trimmed().toDouble(&ok);
    Modelo.DestroiConsultasModelo(ok ? antigo : 0);
    Modelo.FechaAplicativos();
    // Stored before the lookup, so that an unknown code is reported once and not again on the next
    // exit with the same text.
    AntigoDocumento = NovoDocumento;
    // The old parameters go before the new code is checked; a blank or unknown code therefore
    // leaves an empty group instead of the previous model's controls.
    LimpaParametros();
    lblDocumento->SetCaption(QStringLiteral("<Nenhum>"));
    if (NovoDocumento.trimmed().isEmpty())
        return;
    const QVariant descricao = BuscaValor(QStringLiteral("NOVRA.MODELO_DOCUMENTO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_MODELO_DOCUMENTO"),
                                          CondicaoAcessoModelo(QStringLiteral("ID_GRUPO_DOCUMENTO_PASTA")), NovoDocumento.trimmed());
    if (descricao.isNull()) {
        MessageBox(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."), Caption(), MB_OK | MB_ICONWARNING);
        // The exception also ends the caller's work: semTela does not get as far as filling values
        // or calling executa.
        throw EAbort();
    }
    lblDocumento->SetCaption(descricao.toString());
    MontaParametros(codigo());
}

void TF_ImprimeDocumento::gbParametrosEnter(QObject *)
{
    // When the group box itself received the focus, it is passed on to the next widget in the tab
    // chain. If a control inside already has it, nothing moves.
    if (QApplication::focusWidget() == gbParametros)
        focusNextPrevChild(true);
}

// Returns the group to its empty state. It must not be called from an event of a control inside
// the group, because those controls are destroyed on the spot.
void TF_ImprimeDocumento::LimpaParametros()
{
    // Direct children only: deleting a widget deletes its own children too, so a recursive list
    // would hold pointers already freed. Working on a separate list also keeps the loop clear of
    // the parent's child list, which shrinks with each deletion.
    const QList<QWidget *> filhos = gbParametros->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Immediate deletion frees the names at once. With a deferred one, controle() could still find
    // the old model's control under a name both models use.
    for (QWidget *w : filhos)
        delete w;
    gbParametros->setFixedHeight(25);
    resize(width(), 145);
}

// Creates label, control and, where asked for, lookup button and description for the parameters of
// the model. It expects an empty group, as LimpaParametros leaves it, because positions start from
// the top again.
void TF_ImprimeDocumento::MontaParametros(double modelo)
{
    qryParametros->Close();
    qryParametros->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
    qryParametros->Open();
    if (qryParametros->IsEmpty())
        return;
    int offset = 0;
    // Adds height to the group and, while the result stays at least 70 pixels under the usable
    // screen height, to the form as well. On a usable height of 768 the form stops growing at 698;
    // the group still grows.
    auto cresce = [this](int d) {
        // The fixed height is the group's own: its geometry follows only once the layout runs.
        gbParametros->setFixedHeight(gbParametros->maximumHeight() + d);
        if (alturaTela(this) - 70 >= height() + d)
            resize(width(), height() + d);
    };
    for (qryParametros->First(); !qryParametros->Eof(); qryParametros->Next()) {
        const QString nome = qryParametros->FieldByName(QStringLiteral("NOME"))->AsString();
        const QString tipo = qryParametros->FieldByName(QStringLiteral("TIPO"))->AsString().toUpper();
        const int tamanho = qryParametros->FieldByName(QStringLiteral("TAMANHO"))->AsInteger();
        const int ordem = qryParametros->FieldByName(QStringLiteral("ORDEM"))->AsInteger();
        const bool pesquisa = qryParametros->FieldByName(QStringLiteral("PESQUISA_DESCRICAO"))->AsInteger() == 1;
        // Room for the row is made before its type is known. Two one-line parameters bring the
        // group to 25 + 25 + 25 = 75, and the second control then sits from 50 to 71.
        cresce(25);
        auto *rotulo = new TLabel(gbParametros, qryParametros->FieldByName(QStringLiteral("LABEL"))->AsString());
        rotulo->setObjectName(QStringLiteral("lbl") + nome);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setGeometry(2, offset + 28, 100, 17);
        // A child created under an already visible parent stays hidden until it is shown, hence
        // the show calls on the created widgets.
        rotulo->show();
        QWidget *w = nullptr;
        TSpeedButton *botao = nullptr;
        // Captures by reference and is therefore called just within the current pass of the loop.
        // With a tamanho of 100 the edit covers 104 to 204, the button starts at 206 and is 22
        // wide, and the description starts at 231.
        auto criaBotao = [&](int topo) {
            botao = new TSpeedButton(gbParametros, QStringLiteral("..."));
            botao->setObjectName(QStringLiteral("psq") + nome);
            botao->Tag = ordem;
            botao->setFocusPolicy(Qt::NoFocus);
            botao->setGeometry(tamanho + 106, topo, 22, 22);
            botao->show();
        };
        // The accented type name is a UTF-16 literal because a Latin-1 view of UTF-8 source bytes
        // would not match it. The type was upper-cased when read, so the case stored in the
        // database does not matter.
        if (tipo == QLatin1String("CARACTER") || tipo == QStringLiteral("NUMÉRICO") || tipo == QLatin1String("DATA")) {
            if (tipo == QLatin1String("DATA")) {
                auto *d = new TDateTimePicker(gbParametros);
                d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
                d->setCalendarPopup(true);
                // A date starts at today; VALOR_DEFAULT is read for the edits in the other branch.
                d->SetDate(QDate::currentDate());
                d->Tag = ordem;
                w = d;
            } else {
                auto *e = new TEdit(gbParametros);
                e->SetText(qryParametros->FieldByName(QStringLiteral("VALOR_DEFAULT"))->AsString());
                e->Tag = ordem;
                w = e;
            }
            // This name ties the control to its parameter: controle() finds it by it, and so do
            // the lookups and the value transfer.
            w->setObjectName(nome);
            w->setGeometry(104, offset + 25, std::max(tamanho, 20), 21);
            w->show();
            if (pesquisa) {
                auto *desc = new TLabel(gbParametros);
                desc->setObjectName(QStringLiteral("lblPsq") + nome);
                QFont f = desc->font();
                f.setBold(true);
                desc->setFont(f);
                desc->setStyleSheet(QStringLiteral("color: navy"));
                desc->setGeometry(tamanho + 131, offset + 28, 300, 17);
                desc->show();
                criaBotao(offset + 25);
                botao->OnClick = [this](QObject *s) { PesquisaParametro(s); };
                // The events interface is reached by a dynamic cast from the plain widget pointer,
                // so one key handler serves both the edit and the date control.
                auto *ev = dynamic_cast<TControlEvents *>(w);
                // Descriptions are kept up to date for edits alone, as DescricaoParametro ignores
                // other senders.
                if (auto *e = qobject_cast<TEdit *>(w))
                    e->OnExit = [this](QObject *s) { DescricaoParametro(s); };
                // The button pointer is captured by value because the local variable is gone when
                // the key is pressed. Button and control are siblings that LimpaParametros deletes
                // together.
                ev->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
                    if (key == VK_F3)
                        botao->Click();
                };
            }
            offset += 25;
        } else if (tipo == QLatin1String("LISTA DE VALORES")) {
            auto *m = new TMemo(gbParametros);
            m->setObjectName(nome);
            m->Tag = ordem;
            m->setGeometry(104, offset + 25, std::max(tamanho, 20), 50);
            m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m->setToolTip(QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
            m->show();
            w = m;
            // The list needs a taller row: with the 25 already added the group grows by 53, of
            // which the memo takes 50.
            cresce(28);
            if (pesquisa) {
                // The memo runs from offset + 25 to offset + 75, so this top places the button
                // beside its lower half.
                criaBotao(offset + 50);
                botao->OnClick = [this](QObject *s) { PesquisaParametroLista(s); };
                m->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
                    if (key == VK_F3)
                        botao->Click();
                };
            }
            offset += 50;
        } else {
            // A type not handled above keeps its label and its row but gets no control, so
            // controle() finds nothing under its name.
            offset += 25;
        }
    }
}

// Fetches the lookup SQL attached to a parameter. Names are compared without case, as in
// controle(). A parameter with no linked query gives an empty string, which callers take as "no
// lookup".
QString TF_ImprimeDocumento::ConsultaParametro(double modelo, const QString &parametro)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #7730*/ Q.COMANDO_SQL FROM NOVRA.MODELO_DOCUMENTO_QUERY Q\n"
                                         "  JOIN NOVRA.MODELO_DOCUMENTO_PARAMETRO P ON P.ID_MODELO_DOCUMENTO_QUERY = Q.ID_MODELO_DOCUMENTO_QUERY\n"
                                         " WHERE P.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO AND UPPER(P.NOME) = UPPER(:NOME)"));
    q->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
    q->ParamByName(QStringLiteral("NOME"))->SetAsString(parametro);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

void TF_ImprimeDocumento::PesquisaParametro(QObject *sender)
{
    QString sql;
    QWidget *alvo = alvoPesquisa(sender, sql);
    if (!alvo)
        return;
    recebeResposta(alvo, F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch));
}

// The lookup's target: the control named like the button without "psq", and its lookup SQL.
QWidget *TF_ImprimeDocumento::alvoPesquisa(QObject *sender, QString &sql)
{
    auto *botao = qobject_cast<QWidget *>(sender);
    if (!botao)
        return nullptr;
    // Cuts the three letters of "psq": the button "psqCLIENTE" leads to the control "CLIENTE".
    const QString nome = botao->objectName().mid(3);
    QWidget *alvo = controle(nome);
    if (!alvo)
        return nullptr;
    sql = ConsultaParametro(codigo(), nome);
    // Blank SQL counts as no target, so callers have a single null test for a missing control and
    // a missing lookup.
    return sql.trimmed().isEmpty() ? nullptr : alvo;
}

// An edit takes the answer and its description, a list appends it as a line, a date edit takes it
// when it reads as a date.
void TF_ImprimeDocumento::recebeResposta(QWidget *alvo, const QVariant &r)
{
    // A null answer leaves the control's content as it was; the focus still returns to it at the
    // end.
    if (!r.isNull()) {
        if (auto *e = qobject_cast<TEdit *>(alvo)) {
            e->SetText(TextoDoValor(r));
            // Called directly because setting the text from code does not leave the edit, and the
            // description would otherwise stay that of the old value.
            DescricaoParametro(e);
        } else if (auto *m = qobject_cast<TMemo *>(alvo)) {
            m->appendPlainText(TextoDoValor(r));
        } else if (auto *d = qobject_cast<TDateTimePicker *>(alvo)) {
            const QDate data = comoData(r);
            if (data.isValid())
                d->SetDate(data);
        }
    }
    alvo->setFocus();
}

// Shows the name behind a typed code by running the parameter's lookup SQL filtered on its first
// column. That SQL must be usable as a subquery and have the code first and the description
// second.
void TF_ImprimeDocumento::DescricaoParametro(QObject *sender)
{
    auto *e = qobject_cast<TEdit *>(sender);
    if (!e)
        return;
    auto *desc = gbParametros->findChild<TLabel *>(QStringLiteral("lblPsq") + e->objectName(), Qt::FindDirectChildrenOnly);
    if (!desc)
        return;
    if (e->Text().isEmpty()) {
        desc->SetCaption(QString());
        return;
    }
    const QString sql = ConsultaParametro(codigo(), e->objectName());
    if (sql.trimmed().isEmpty())
        return;
    // The first run serves to learn the name of the first column, which is known once the query is
    // open.
    auto primeira = NovaConsulta(sql);
    primeira->Open();
    const QString coluna = primeira->FieldCount() > 0 ? primeira->Fields(0)->FieldName() : QString();
    primeira->Close();
    // The name goes between double quotes in the next statement, so one that contains a quote
    // cannot be used and the description is left as it is.
    if (coluna.isEmpty() || coluna.contains(QLatin1Char('"')))
        return;
    // For a first column CODIGO the filter becomes TO_CHAR(X."CODIGO") = :VALOR. The comparison is
    // on text, so a numeric column works too, but "015" does not find 15. The typed value is
    // bound, not written into the statement.
    auto q = NovaConsulta(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X WHERE TO_CHAR(X.\"") + coluna + QStringLiteral("\") = :VALOR"));
    q->ParamByName(QStringLiteral("VALOR"))->SetAsString(e->Text());
    q->Open();
    desc->SetCaption(!q->IsEmpty() && q->FieldCount() > 1 ? q->Fields(1)->AsString() : QString());
}

// Hands over the memo lines under the memo's Tag, which holds ORDEM. The clear comes first so that
// lines of an earlier run are not added to, and lists of one model need different ORDEM values to
// stay apart.
void TF_ImprimeDocumento::entregaListas()
{
    for (TMemo *m : gbParametros->findChildren<TMemo *>(QString(), Qt::FindDirectChildrenOnly)) {
        LimpaClausulaIn(m->Tag);
        for (const QString &linha : m->Lines())
            InsereClausulaIn(m->Tag, linha);
    }
}

void TF_ImprimeDocumento::PesquisaParametroLista(QObject *sender)
{
    QString sql;
    QWidget *alvo = alvoPesquisa(sender, sql);
    if (!alvo)
        return;
    // The lookup's placeholders take the current values of the parameters of the same name.
    TQuery *q = F_PesquisaGlobal5->Query;
    q->Close();
    // The text is set first because the parameter list walked below is derived from it.
    q->SQL.SetText(sql);
    for (int i = 0; i < q->Params.Count(); ++i) {
        TParam *p = q->Params.Items(i);
        // A placeholder with no control of that name gives null, all three casts fail and the
        // parameter is left alone.
        QWidget *w = controle(p->Name());
        if (auto *e = qobject_cast<TEdit *>(w))
            p->SetAsString(e->Text());
        else if (auto *m = qobject_cast<TMemo *>(w))
            p->SetAsString(m->Lines().value(0));
        else if (auto *d = qobject_cast<TDateTimePicker *>(w))
            p->SetAsDate(d->Date());
    }
    // Delivered before the lookup opens, so that SQL depending on the lists works with the lines
    // now on screen.
    entregaListas();
    recebeResposta(alvo, F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch));
}

// Copies the controls into the queries of the model. It needs those queries to exist already as
// direct children of the form, named with the engine's prefix plus NOME; one not found is passed
// over.
void TF_ImprimeDocumento::AtribuiParametros(double modelo)
{
    // Queries marked as lookups are excluded; a null mark counts as not a lookup.
    auto consultas = NovaConsulta(QStringLiteral("SELECT /*PRG #7730*/ NOME FROM NOVRA.MODELO_DOCUMENTO_QUERY\n"
                                                 " WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO AND NVL(PESQUISA, 0) = 0"));
    consultas->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
    consultas->Open();
    for (consultas->First(); !consultas->Eof(); consultas->Next()) {
        auto *q = findChild<TQuery *>(Modelo.PrefixoConsulta() + consultas->Fields(0)->AsString(), Qt::FindDirectChildrenOnly);
        if (!q)
            continue;
        // Closed before its parameters change, so the next opening runs with the new values.
        q->Close();
        for (int i = 0; i < q->Params.Count(); ++i) {
            TParam *p = q->Params.Items(i);
            QWidget *w = controle(p->Name());
            if (!w)
                continue;
            if (auto *d = qobject_cast<TDateTimePicker *>(w)) {
                // A date goes over as a date when the parameter is typed so, otherwise as text: 5
                // March 2024 becomes "05/03/2024".
                if (p->DataType == TFieldType::DateTime)
                    p->SetAsDate(d->Date());
                else
                    p->SetAsString(d->Date().toString(QStringLiteral("dd/MM/yyyy")));
            } else if (auto *e = qobject_cast<TEdit *>(w)) {
                p->SetAsString(e->Text());
            } else if (auto *m = qobject_cast<TMemo *>(w)) {
                // The parameter gets the whole memo as one text with its line breaks; the separate
                // lines travel through entregaListas below.
                p->SetAsString(m->Text());
            }
        }
    }
    entregaListas();
}

// Serves both buttons, since B_ImprimeClick forwards here; the sender tells printing from preview.
void TF_ImprimeDocumento::B_VisualizaClick(QObject *sender)
{
    TF_Print_Form5::B_VisualizaClick(sender);
    executa(sender == B_Imprime, sender);
}

void TF_ImprimeDocumento::executa(bool imprimir, QObject *sender)
{
    if (edtDocumento->Text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Informe um modelo antes !!!"), kAdvertencia, MB_OK | MB_ICONWARNING);
        return;
    }
    // Read once, so that running and cleaning up refer to the same model.
    const double modelo = codigo();
    QString tipo, arquivo;
    try {
        Q_Reports->Close();
        Q_Reports->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
        Q_Reports->Open();
        if (Q_Reports->IsEmpty())
            throw Exception(QStringLiteral("Modelo não encontrado."));
        tipo = Q_Reports->FieldByName(QStringLiteral("TIPO"))->AsString();
        arquivo = Q_Reports->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
    } catch (const std::exception &) {
        MessageBox(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"), kAdvertencia, MB_OK | MB_ICONERROR);
    }
    // Depends on who asked, not on what was asked: a silent print whose Sender is another object
    // runs with imprimir true and oculto false.
    const bool oculto = sender == B_Imprime;
    if (tipo == QLatin1String("R")) {
        if (imprimir)
            Modelo.ImprimeReportModelo(modelo);
        else
            Modelo.VisualizaReportModelo(modelo);
    } else {
        Modelo.Software = TModeloDocumento::DetectaSoftware();
        if (imprimir) {
            // Without office software there is no point in asking for a printer. A cancelled
            // dialog leaves early and must drop the model's queries itself, as the clean-up at the
            // end is skipped.
            if (Modelo.Software != QLatin1String("NENHUM") && !PrintDialog1->Execute()) {
                Modelo.DestroiConsultasModelo(modelo);
                return;
            }
            // A copy count of 0 or less from the dialog is sent as 1.
            Modelo.ImprimeOffice(oculto, modelo, arquivo, PrintDialog1->Setup.printer, PrintDialog1->Setup.copies > 0 ? PrintDialog1->Setup.copies : 1);
            // Closed after printing, whereas the preview branch leaves the applications open for
            // the user to read the document.
            Modelo.FechaAplicativos();
        } else {
            Modelo.VisualizaOffice(oculto, modelo, arquivo);
        }
        if (Modelo.Software != QLatin1String("NENHUM"))
            MessageBox(QStringLiteral("Processo Concluído!"), QStringLiteral(".:: Aviso ::."), MB_OK | MB_ICONINFORMATION);
    }
    Modelo.DestroiConsultasModelo(modelo);
}

// Plays the user's part without the screen: type the code, leave the edit, fill the controls, run.
void TF_ImprimeDocumento::semTela(double ID, const TParams &Params, QObject *Sender, bool imprimir)
{
    // Fifteen digits keep large codes whole; the default of six would turn 1234567 into
    // "1.23457e+06".
    edtDocumento->SetText(QString::number(ID, 'g', 15));
    // Must come before the loop, because it creates the controls the loop fills. If ID is already
    // loaded, the controls stay, and parameters not passed keep their present values.
    edtDocumentoExit(edtDocumento);
    for (int i = 0; i < Params.Count(); ++i) {
        const TParam *p = Params.Items(i);
        QWidget *w = controle(p->Name());
        if (auto *d = qobject_cast<TDateTimePicker *>(w))
            d->SetDate(p->AsDateTime().date());
        else if (auto *m = qobject_cast<TMemo *>(w))
            m->SetLines(p->AsString().split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))));
        else if (auto *e = qobject_cast<TEdit *>(w))
            e->SetText(p->AsString());
    }
    executa(imprimir, Sender);
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const TParams &Params, QObject *Sender) { semTela(ID, Params, Sender, true); }

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const TParams &Params, QObject *Sender) { semTela(ID, Params, Sender, false); }
