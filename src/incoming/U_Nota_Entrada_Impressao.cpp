/*
 * Lets the user confirm client, property and carrier on the workspace's current entry note, stores
 * them, then issues the NF-e or the configured print. The dialog edits the row of the workspace's
 * Q_Nota_Entrada directly and hands the property back through ws()->id_propriedade.
 * b_imprime_notaClick creates the dialog, runs it modally and goes on to print only after mrOk,
 * which B_OKClick sets once the row is committed. The calculo_faturamento setting decides which
 * fields appear, which property table is searched and whether a client is required. criaImpressao
 * has to run first, because it creates RDprint and sets geraNFe.
 */
#include "incoming/U_Nota_Entrada_Impressao.h"
#include "incoming/CamposNota.h"

#include "edoc/nfe_txt/U_NFe.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

// Set by b_imprime_notaClick while its dialog exists and null again afterwards.
TF_Nota_Entrada_Impressao *F_Nota_Entrada_Impressao = nullptr;

namespace {

using nota_entrada::campo;
// Blanks count as no value, but "0" counts as one, so callers that treat client 0 as absent test
// for it separately.
bool semValor(TField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }
using nota_entrada::editando;

// The first column of the first row of a lookup by one bound value (Null when none).
QVariant busca(const QString &sql, const QString &parametro, const QVariant &valor)
{
    // A row whose first column is Null looks the same as no row, which is why the existence check
    // in B_OKClick selects the constant 1.
    auto q = NovaConsulta(sql);
    q->ParamByName(parametro)->SetValue(valor);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// F3 runs the search button of the edit while the button can be pressed.
void f3(int &key, TSpeedButton *botao)
{
    if (key != VK_F3)
        return;
    // The key is consumed before the button is tested, so F3 has no other effect in the edit even
    // when the button is disabled.
    key = 0;
    if (botao->isEnabled())
        botao->Click();
}

}  // namespace

TF_Nota_Entrada_Impressao::TF_Nota_Entrada_Impressao(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Impressao"));
    SetCaption(QStringLiteral("Impressão"));
    TFormBuilder b(Panel_Client);
    Label1 = b.Rotulo(QStringLiteral("Cliente"), "Label1");
    DBEdit1 = b.Campo(QString(), "DBEdit1", "CODIGO_CLIENTE", 80);
    b_Cliente = b.Lupa("b_Cliente", QStringLiteral("Pesquisa de clientes (F3)"));
    DBText1 = b.Texto("DBText1", "RAZAO_SOCIAL_CLIENTE", 2);
    b.Linha();
    Label2 = b.Rotulo(QStringLiteral("Propriedade"), "Label2");
    // A plain edit, not bound to the note: its text reaches ID_PROPRIEDADE_RURAL only through
    // Edit_PropriedadeExit or B_OKClick.
    Edit_Propriedade = b.Poe(new TEdit(Panel_Client));
    Edit_Propriedade->setObjectName(QStringLiteral("Edit_Propriedade"));
    Edit_Propriedade->setFixedWidth(80);
    b_propriedade = b.Lupa("b_propriedade", QStringLiteral("Pesquisa de propriedades (F3)"));
    Lb_Propriedade = b.Rotulo(QStringLiteral("-"), "Lb_Propriedade");
    b.Linha();
    Label3 = b.Rotulo(QStringLiteral("Transportadora"), "Label3");
    DBEdit2 = b.Campo(QString(), "DBEdit2", "SEQUENCIAL_TRANSPORTADORA", 80);
    b_transportadora = b.Lupa("b_transportadora", QStringLiteral("Pesquisa de transportadoras (F3)"));
    Lb_Transportadora = b.Rotulo(QString(), "Lb_Transportadora");
    // Both captions start out short or empty, so the minimum width reserves room for the names
    // looked up later.
    for (TLabel *l : {Lb_Propriedade, Lb_Transportadora})
        l->setMinimumWidth(260);

    // Binding to the workspace's data source makes typing in these edits change the note's own
    // row, which is why a cancelled dialog has to cancel the row's edit as well.
    if (TF_Nota_Entrada_Novo *w = ws()) {
        DBEdit1->SetDataSource(w->DS_Nota_Entrada);
        DBText1->SetDataSource(w->DS_Nota_Entrada);
        DBEdit2->SetDataSource(w->DS_Nota_Entrada);
    }
    b_Cliente->OnClick = [this](QObject *s) { b_ClienteClick(s); };
    DBEdit1->OnExit = [this](QObject *) { DBEdit1Exit(); };
    DBEdit1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { DBEdit1KeyDown(key, shift); };
    b_propriedade->OnClick = [this](QObject *s) { b_propriedadeClick(s); };
    Edit_Propriedade->OnExit = [this](QObject *) { Edit_PropriedadeExit(); };
    Edit_Propriedade->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { Edit_PropriedadeKeyDown(key, shift); };
    b_transportadora->OnClick = [this](QObject *s) { b_transportadoraClick(s); };
    DBEdit2->OnExit = [this](QObject *) { DBEdit2Exit(); };
    DBEdit2->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { DBEdit2KeyDown(key, shift); };
    resize(520, 170);
}

TF_Nota_Entrada_Impressao::~TF_Nota_Entrada_Impressao()
{
    // The global is cleared only when it points to this instance, so destroying another instance
    // leaves it alone.
    if (F_Nota_Entrada_Impressao == this)
        F_Nota_Entrada_Impressao = nullptr;
}

TF_Nota_Entrada_Novo *TF_Nota_Entrada_Impressao::ws() const { return F_Nota_Entrada_Novo; }
TQuery *TF_Nota_Entrada_Impressao::nota() const { return ws()->Q_Nota_Entrada; }

// Read from the configuration on each call. A Null setting gives an empty string, which matches
// neither METODO_A nor METODO_C and so takes the default branches.
QString TF_Nota_Entrada_Impressao::Metodo() const
{
    const QVariant v = ValorConfiguracao(QStringLiteral("calculo_faturamento"));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Hiding the group has an effect beyond the screen: B_OKClick tests whether Edit_Propriedade is
// hidden to decide if the note's property is overwritten.
void TF_Nota_Entrada_Impressao::mostraPropriedade(bool visivel)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, Edit_Propriedade, b_propriedade, Lb_Propriedade})
        w->setVisible(visivel);
}

void TF_Nota_Entrada_Impressao::mostraCliente(bool visivel)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, DBEdit1, b_Cliente, DBText1})
        w->setVisible(visivel);
}

// METODO_A shows client and property, METODO_C hides the client, and any other method hides the
// property. The carrier stays visible in all three.
void TF_Nota_Entrada_Impressao::FormShow()
{
    TFilter::FormShow();
    TQuery *n = nota();
    // The carrier's name is a plain caption, so it has to be looked up here for the value the note
    // already holds.
    DBEdit2Exit();
    const QString metodo = Metodo();
    const QString propriedade = campo(n, "ID_PROPRIEDADE_RURAL")->AsString();
    if (metodo == QLatin1String("METODO_A")) {
        mostraPropriedade(true);
        Lb_Propriedade->SetCaption(QStringLiteral("-"));
        Edit_Propriedade->SetText(propriedade);
        // Under METODO_A this only looks up the address for the caption and does not write to the
        // note, so it can run before the row is in edit.
        Edit_PropriedadeExit();
        TField *cliente = campo(n, "CODIGO_CLIENTE");
        // A Null client and client 0 both give "G"; client 15, for example, gives "I". The other
        // methods leave situacao_impressao as it was.
        ws()->situacao_impressao = cliente->IsNull() || cliente->AsFloat() == 0 ? QStringLiteral("G") : QStringLiteral("I");
    } else if (metodo == QLatin1String("METODO_C")) {
        mostraCliente(false);
        Edit_Propriedade->SetText(propriedade);
    } else {
        mostraPropriedade(false);
        Edit_Propriedade->SetText(QString());
    }
    // The exit handlers write to the row only while it is being edited, so the edit is opened
    // before the user types.
    if (!editando(n))
        n->Edit();
    // Zero stands for no property until OK stores the confirmed one.
    ws()->id_propriedade = 0;
}

void TF_Nota_Entrada_Impressao::pesquisaCampo(const QString &sql, const char *coluna, const std::function<void()> &saida)
{
    // A search closed without a choice returns before the row is touched, so the column keeps its
    // value.
    const QVariant v = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    if (v.isNull() || v.toString().isEmpty())
        return;
    TQuery *n = nota();
    if (!editando(n))
        n->Edit();
    campo(n, coluna)->SetValue(v);
    // Setting the field from code does not make the edit lose focus, so the exit handler is called
    // by hand to refresh the name shown beside it.
    saida();
}

void TF_Nota_Entrada_Impressao::b_ClienteClick(QObject *)
{
    pesquisaCampo(QStringLiteral("SELECT /*PRG #1753*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", "
                                 "C.CGC \"CGC\", C.NOME_FANTAZIA \"Fantasia\" FROM NOVRA_FIN.CLIENTE C"),
                  "CODIGO_CLIENTE", [this] { DBEdit1Exit(); });
}

// Keeps RAZAO_SOCIAL_CLIENTE, which DBText1 shows, in step with the client code: a blank code
// clears the name instead of leaving the previous client's. Outside edit state the row can't be
// written, so nothing happens.
void TF_Nota_Entrada_Impressao::DBEdit1Exit()
{
    TQuery *n = nota();
    if (!editando(n))
        return;
    TField *cliente = campo(n, "CODIGO_CLIENTE");
    campo(n, "RAZAO_SOCIAL_CLIENTE")
        ->SetValue(semValor(cliente) ? QVariant() : BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente->Value()));
}

void TF_Nota_Entrada_Impressao::DBEdit1KeyDown(int &key, Qt::KeyboardModifiers) { f3(key, b_Cliente); }

// METODO_A searches NOVRA_COOP properties by address; the other methods search NOVRA_PEC
// properties by description.
void TF_Nota_Entrada_Impressao::b_propriedadeClick(QObject *)
{
    QString sql;
    if (Metodo() == QLatin1String("METODO_A")) {
        sql = QStringLiteral("SELECT /*PRG #6753*/ P.ENDERECO \"Endereço\", P.ID_PROPRIEDADE_RURAL \"Código\" FROM NOVRA_COOP.PROPRIEDADE_RURAL P");
        // The client's own properties when the note has a client: its entity, as a number in the text.
        TField *cliente = campo(nota(), "CODIGO_CLIENTE");
        if (!semValor(cliente) && cliente->AsFloat() != 0) {
            const QVariant entidade = BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente->Value());
            // Client with entity 57 gives "WHERE P.ID_ENTIDADE = 57". When no entity is found the
            // filter compares with -1 rather than being dropped, so the search does not widen to
            // every client's properties.
            sql += QStringLiteral(" WHERE P.ID_ENTIDADE = ") + QString::number(entidade.isNull() ? -1 : qint64(entidade.toDouble()));
        }
    } else {
        sql = QStringLiteral("SELECT /*PRG #6753*/ P.DESCRICAO \"Descrição\", P.ID_PROPRIEDADE_RURAL \"Código\" FROM NOVRA_PEC.PROPRIEDADE_RURAL P");
    }
    const QVariant v = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    if (v.isNull() || v.toString().isEmpty())
        return;
    // Going through qint64 writes 42.0 as "42", the whole-number form that propriedadeDigitada can
    // parse.
    Edit_Propriedade->SetText(QString::number(qint64(v.toDouble())));
    Edit_PropriedadeExit();
}

// " 42 " gives 42.0 and a blank edit gives Null, while "4a" and "4.5" both raise. The exception
// also ends the calling handler, so an invalid code is never written to the note.
QVariant TF_Nota_Entrada_Impressao::propriedadeDigitada() const
{
    const QString t = Edit_Propriedade->Text().trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um código de propriedade válido.").arg(t));
    return QVariant(double(n));
}

void TF_Nota_Entrada_Impressao::Edit_PropriedadeExit()
{
    const QVariant id = propriedadeDigitada();
    if (Metodo() == QLatin1String("METODO_A")) {
        const QVariant endereco = id.isNull() ? QVariant() : BuscaValor(QStringLiteral("NOVRA_COOP.PROPRIEDADE_RURAL"), QStringLiteral("ENDERECO"), QStringLiteral("ID_PROPRIEDADE_RURAL"), QString(), id);
        Lb_Propriedade->SetCaption(endereco.isNull() ? QStringLiteral("-") : endereco.toString());
        // Under METODO_A the note's column stays unchanged on exit and is written only by
        // B_OKClick.
        return;
    }
    const QVariant descricao = id.isNull() ? QVariant() : BuscaValor(QStringLiteral("NOVRA_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_PROPRIEDADE_RURAL"), QString(), id);
    Lb_Propriedade->SetCaption(descricao.toString());
    TQuery *n = nota();
    // A blank edit arrives here as Null and clears the note's property.
    if (editando(n))
        campo(n, "ID_PROPRIEDADE_RURAL")->SetValue(id);
}

void TF_Nota_Entrada_Impressao::Edit_PropriedadeKeyDown(int &key, Qt::KeyboardModifiers) { f3(key, b_propriedade); }

void TF_Nota_Entrada_Impressao::b_transportadoraClick(QObject *)
{
    pesquisaCampo(QStringLiteral("SELECT /*PRG#4407*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\" "
                                 "FROM NOVRA_VEN.TRANSPORTADORA T"),
                  "SEQUENCIAL_TRANSPORTADORA", [this] { DBEdit2Exit(); });
}

// Changes only the caption and never the row, so unlike DBEdit1Exit it needs no edit state and
// FormShow can call it before opening the edit.
void TF_Nota_Entrada_Impressao::DBEdit2Exit()
{
    TField *t = campo(nota(), "SEQUENCIAL_TRANSPORTADORA");
    Lb_Transportadora->SetCaption(
        semValor(t) ? QString()
                    : BuscaValor(QStringLiteral("NOVRA_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QString(), t->Value()).toString());
}

void TF_Nota_Entrada_Impressao::DBEdit2KeyDown(int &key, Qt::KeyboardModifiers) { f3(key, b_transportadora); }

// Checks come first and the save last: an unknown client or an invalid property code leaves the
// dialog open with nothing sent to the database.
void TF_Nota_Entrada_Impressao::B_OKClick(QObject *)
{
    TQuery *n = nota();
    // Text still pending in a data-aware edit is moved into the row here, because the checks below
    // read the fields and not the edits.
    if (editando(n))
        n->UpdateRecord();
    // METODO_C hides the client fields, so the user could not correct a missing client there and
    // the check is skipped.
    if (Metodo() != QLatin1String("METODO_C")) {
        TField *cliente = campo(n, "CODIGO_CLIENTE");
        const bool existe = !semValor(cliente)
                            && !busca(QStringLiteral("SELECT /*PRG #1753*/ 1 FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"), QStringLiteral("C"), cliente->AsFloat()).isNull();
        if (!existe) {
            MessageBox(QStringLiteral("Cliente não cadastrado !"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
            // A hidden edit can't take the focus.
            if (DBEdit1->isVisible())
                SetActiveControl(DBEdit1);
            return;
        }
    }
    // Parsed before the unit of work opens, so a refused code leaves no transaction to undo.
    const QVariant propriedade = propriedadeDigitada();
    if (!editando(n))
        n->Edit();
    // Fills a blank client CGC from the supplier's, but only when some client is registered with
    // that same CGC; otherwise it stays blank. A CGC already present is kept.
    if (semValor(campo(n, "CGC_CLIENTE")) && !semValor(campo(n, "CGC_FORNECEDOR"))) {
        const QVariant cgc = busca(QStringLiteral("SELECT /*PRG #1753*/ CGC FROM NOVRA_FIN.CLIENTE WHERE CGC = :CGC ORDER BY CODIGO_CLIENTE"),
                                   QStringLiteral("CGC"), campo(n, "CGC_FORNECEDOR")->AsString());
        if (!cgc.isNull())
            campo(n, "CGC_CLIENTE")->SetValue(cgc);
    }
    // The workspace's member has no Null, so a blank property becomes 0.
    ws()->id_propriedade = propriedade.isNull() ? 0 : propriedade.toDouble();
    // The property is the dialog's only where it asks for it: a method that hides the edit leaves
    // the note's own property alone instead of clearing it.
    if (!Edit_Propriedade->isHidden())
        campo(n, "ID_PROPRIEDADE_RURAL")->SetValue(propriedade);
    // The post (the record's saving rules), its update and the commit are one unit: a failure
    // undoes it, gives the note back as stored and leaves the dialog open.
    TDatabase *db = n->database();
    UnidadeTrabalho unidade(db, QStringLiteral("IMPRESSAO_NOTA_ENTRADA"));
    try {
        if (editando(n))
            n->Post();
        // Post only places the change in the query's cache; this call sends it to the database
        // inside the open unit.
        n->ApplyUpdates();
        unidade.confirma();
    } catch (...) {
        // The database is rolled back first and the cached row restored after it, then the error
        // is passed on so mrOk is never set.
        unidade.desfaz();
        n->CancelUpdates();
        throw;
    }
    // Clears the cached changes, which is right only after the commit: done earlier, a failed
    // commit would leave CancelUpdates nothing to restore.
    n->CommitUpdates();
    SetModalResult(mrOk);
}

void TF_Nota_Entrada_Impressao::B_CancelaClick(QObject *sender)
{
    // An earlier OK whose save failed may already have stored a property here, so cancelling
    // resets it.
    ws()->id_propriedade = 0;
    TFilter::B_CancelaClick(sender);
}

// ---- the workspace's print of its current note ---------------------------------------------------

void TF_Nota_Entrada_Novo::criaImpressao()
{
    RDprint = new TRDprint(this);
    RDprint->setObjectName(QStringLiteral("RDprint"));
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    // b_imprime_notaClick generates the NF-e through this member, so it must be set before the
    // first print.
    geraNFe = GeraNFeNotasFaturadas;
}

bool TF_Nota_Entrada_Novo::notaParaImprimir()
{
    if (Q_Nota_Entrada->Active() && !Q_Nota_Entrada->IsEmpty())
        return true;
    MessageBox(QStringLiteral("Nenhuma nota de entrada selecionada."), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TF_Nota_Entrada_Novo::b_imprime_notaClick(QObject *)
{
    if (!notaParaImprimir())
        return;
    F_Nota_Entrada_Impressao = CreateForm<TF_Nota_Entrada_Impressao>(this);
    // Frees the dialog on every way out of the handler, including the early return and an
    // exception from printing.
    struct Libera {
        ~Libera()
        {
            delete F_Nota_Entrada_Impressao;
            F_Nota_Entrada_Impressao = nullptr;
        }
    } libera;
    TQuery *n = Q_Nota_Entrada;
    if (F_Nota_Entrada_Impressao->ShowModal() != mrOk) {
        // The dialog put the note in edit: what was typed there goes with it.
        if (n->State() == TDataSetState::dsEdit)
            n->Cancel();
        return;
    }
    const double chave = campo(n, "SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
    // With utiliza_nfe 1 the NF-e is generated only if the note's IMPRIME_NOTA is 1; otherwise the
    // warning names the category to change. The note has already been saved by then.
    if (utiliza_nfe == 1) {
        if (campo(n, "IMPRIME_NOTA")->AsInteger() == 1) {
            TWaitCursor espera;
            geraNFe(this, {int(chave)}, 1, QStringLiteral("ES"), -1, 1);
        } else {
            MessageBox(QStringLiteral("Não foi possível gerar o arquivo NF-e!\nA opção Imprime notas do cadastro de Categoria de nota de entrada, codigo ")
                           + campo(n, "SEQUENCIAL_CATEGORIA_ENTRADA")->AsString() + QStringLiteral(", deve ser marcada."),
                       QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        }
    }
    // This is not the alternative to the block above. With utiliza_nfe 1 and tipo_ambiente 2 both
    // run, and the layout prints even when the NF-e was refused; with utiliza_nfe 1 and another
    // tipo_ambiente only the NF-e block runs.
    if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) {
        try {
            ChamaExportacaoConfigurada(QStringLiteral("imprime_nota_entrada"), this, RDprint, chave);
        } catch (const ErroCarregandoDll &) {
            MessageBox(QStringLiteral("Não foi possível executar a impressão da nota!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        }
    }
}
