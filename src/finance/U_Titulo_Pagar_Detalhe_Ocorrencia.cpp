// The "Ocorrências" page of the payable title editor and its dialogs: the title's occurrences,
// their addition (the title saved first, the type's permission and complement rules, the change
// the type makes to the title applied by the server in the save's transaction), their deletion
// in creation order with the logistics and fixed-day guards, and the title read again afterwards.
#include "finance/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>

TF_Titulo_Pagar_Detalhe_Ocorrencia *F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;

namespace {

// A null dataset counts as not being edited, so callers can test a form that has no row bound yet.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

// Only shows the message. Stopping the operation is up to the caller, which returns or calls
// Abort() right after it.
void recusa(const QString &texto, int tipo = MB_ICONERROR)
{
    MessageBox(texto, tipo == MB_ICONWARNING ? QStringLiteral("Aviso") : QStringLiteral("Erro"), MB_OK | tipo);
}

// What the rules of this page need to know about an occurrence type. While existe is false the
// other members hold only their defaults, so existe has to be tested before permissao: a
// permission of 0 means a refusal only for a type that was found.
struct TipoOcorrencia {
    bool existe = false;
    QString tipoComplemento, descricao, campoModificacao;
    int complemento = 0, permissao = 0, atualiza = 0;
};

// Reads the type from the database on each call and keeps nothing between calls, so a permission
// changed meanwhile is seen by the next check. A null or blank code returns existe false without a
// query, the same result as a code that is not registered.
TipoOcorrencia leTipo(const QVariant &codigo)
{
    TipoOcorrencia t;
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return t;
    // COMPLEMENTO and ATUALIZA_TITULO come back as 0 when null, so the comparisons with 1
    // elsewhere treat an unset flag as off.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ TIPO_COMPLEMENTO, DESCRICAO, CAMPO_MODIFICACAO, NVL(COMPLEMENTO, 0) COMPLEMENTO,\n"
                                         "       NOVRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) PERMISSAO, NVL(ATUALIZA_TITULO, 0) ATUALIZA\n"
                                         "  FROM NOVRA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo);
    q->Open();
    if (q->IsEmpty())
        return t;
    t.existe = true;
    t.tipoComplemento = q->FieldByName(QStringLiteral("TIPO_COMPLEMENTO"))->AsString();
    t.descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    t.campoModificacao = q->FieldByName(QStringLiteral("CAMPO_MODIFICACAO"))->AsString();
    t.complemento = q->FieldByName(QStringLiteral("COMPLEMENTO"))->AsInteger();
    t.permissao = q->FieldByName(QStringLiteral("PERMISSAO"))->AsInteger();
    t.atualiza = q->FieldByName(QStringLiteral("ATUALIZA"))->AsInteger();
    return t;
}

const QString kTipoInexistente = QStringLiteral("Ocorrência a pagar não cadastrada! Por favor, verifique!");

// Null while the title list form does not exist, so each user of it tests the pointer before
// reading a field.
TQuery *tituloDaLista() { return F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr; }

// The keys of the map are the parameter names of the statement, without the colon: {"ID", 7} fills
// :ID.
void executa(const QString &sql, const QVariantMap &valores)
{
    auto q = NovaConsulta(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

// Gives the first column of the first row, or an invalid QVariant when there is no row, which
// toInt() turns into 0.
QVariant valor(const QString &sql, const QVariantMap &valores)
{
    auto q = NovaConsulta(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

}  // namespace

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    SetCaption(QStringLiteral("Detalhes Ocorrências"));
    auto *g = new QGridLayout(Panel_Client);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Data")), 0, 0);
    edtData = new TDBDateEdit(Panel_Client);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setEnabled(false);
    g->addWidget(edtData, 0, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Ocorrência")), 1, 0);
    edtOcorrencia = new TDBEdit(Panel_Client);
    edtOcorrencia->setObjectName(QStringLiteral("edtOcorrencia"));
    g->addWidget(edtOcorrencia, 1, 1);
    b_Ocorrencia = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    b_Ocorrencia->setObjectName(QStringLiteral("b_Ocorrencia"));
    g->addWidget(b_Ocorrencia, 1, 2);
    lblDescricao = new TLabel(Panel_Client, QString());
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    g->addWidget(lblDescricao, 1, 3);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Complemento")), 2, 0);
    edtComplemento = new TMaskEdit(Panel_Client);
    edtComplemento->setObjectName(QStringLiteral("edtComplemento"));
    g->addWidget(edtComplemento, 2, 1, 1, 3);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Observação")), 3, 0);
    memObservacao = new TDBMemo(Panel_Client);
    memObservacao->setObjectName(QStringLiteral("memObservacao"));
    g->addWidget(memObservacao, 3, 1, 1, 3);
    // The observation holds at most 1024 characters.
    connect(memObservacao, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = memObservacao->toPlainText();
        // The cut sets the text again and so fires this signal once more. With 1030 characters the
        // first pass leaves 1024, and the nested pass finds 1024, not more, and ends there.
        if (t.size() > 1024)
            memObservacao->setPlainText(t.left(1024));
    });
    // The complement is a plain masked edit without a data field, so this handler is what carries
    // typed text into the row. Outside edit or insert it writes nothing, which lets FormShow fill
    // the box while browsing without touching the data.
    connect(edtComplemento, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (TDataSet *ds = linha(); editando(ds))
            ds->FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(texto);
    });
    // The result is dropped here: leaving the field shows the refusal and takes the focus back,
    // but the check that stops a save is the one in Grava.
    edtOcorrencia->OnExit = [this](QObject *) { OcorrenciaExit(); };
    b_Ocorrencia->OnClick = [this](QObject *) { b_OcorrenciaClick(); };
    FirstTabField = edtOcorrencia;
}

TDataSet *TF_Titulo_Pagar_Detalhe_Ocorrencia::linha() const { return MainTable; }

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    // The 'I' call makes the title follow the new occurrence and needs the row's
    // ID_HISTORICO_OCORRENCIA already filled. Deletions are skipped because their counterpart, the
    // 'E' call, is made by the BeforeDelete handler in b_del_ocorrenciaClick.
    OnCommit = [this](bool excluindo) {
        if (excluindo || !linha())
            return;
        auto bloco = NovaConsulta(QStringLiteral("BEGIN NOVRA_FIN.PKG_OCORRENCIA_PAGAR.ATUALIZA_TITULO(:ID, 'I'); END;"));
        bloco->ParamByName(QStringLiteral("ID"))->SetValue(linha()->FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))->Value());
        bloco->ExecSQL();
    };
}

// Binds the date, the code and the observation to the row. The complement is left out, since it
// reaches the row through its textChanged handler and is loaded by FormShow.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::LigaDados(TDataSource *fonte)
{
    edtData->SetDataSource(fonte);
    edtData->SetDataField(QStringLiteral("DATA"));
    edtOcorrencia->SetDataSource(fonte);
    edtOcorrencia->SetDataField(QStringLiteral("ID_OCORRENCIA_PAGAR"));
    memObservacao->SetDataSource(fonte);
    memObservacao->SetDataField(QStringLiteral("OBSERVACAO"));
}

// An empty string means no refusal. An unknown type also gives an empty string, so callers test
// for existence first and show their own message for it.
QString TF_Titulo_Pagar_Detalhe_Ocorrencia::RecusaPermissao(const QVariant &tipo)
{
    const TipoOcorrencia t = leTipo(tipo);
    if (!t.existe || t.permissao != 0)
        return QString();
    return QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioBanco() + QStringLiteral("\", não tem permissão na oocorrencia a pagar: \"") +
           t.descricao + QStringLiteral("\".  Por favor, verifique!");
}

// Applies the rules of the typed code to the complement box and the row, and returns false only
// for an unknown code or one without permission. A blank code passes here, so the user can leave
// an empty field; Grava refuses it later, because leTipo reports a blank code as not existing.
bool TF_Titulo_Pagar_Detalhe_Ocorrencia::OcorrenciaExit()
{
    TDataSet *ds = linha();
    if (!ds || !ds->Active())
        return true;
    const QVariant codigo = ds->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return true;
    const TipoOcorrencia t = leTipo(codigo);
    if (!t.existe) {
        // An unknown code is refused here, before any permission is asked.
        lblDescricao->setText(QString());
        // Only the description is cleared. The rejected code stays in the field for the user to
        // correct.
        if (editando(ds))
            ds->FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"))->Clear();
        recusa(kTipoInexistente);
        FocaControle(edtOcorrencia);
        return false;
    }
    if (t.permissao == 0) {
        recusa(RecusaPermissao(codigo));
        FocaControle(edtOcorrencia);
        return false;
    }
    auto habilita = [this](bool sim) {
        edtComplemento->setEnabled(sim);
        SetColor(edtComplemento, sim ? clr::clWhite : clr::clMenu);
    };
    // Only a type with COMPLEMENTO 1 may leave the box open for typing. Type "D" takes a date
    // through the mask, "C" takes text that may be filled in from the title, and "V" takes no
    // typing.
    if (t.complemento == 1) {
        habilita(true);
        if (t.tipoComplemento == QLatin1String("D")) {
            edtComplemento->SetEditMask(QStringLiteral("!99/99/0000;0;"));
        } else if (t.tipoComplemento == QLatin1String("C")) {
            edtComplemento->SetEditMask(QString());
            TQuery *titulo = tituloDaLista();
            // "U" proposes the title's number and "R" its number at the bank, both still editable
            // and both replacing what was in the box. For "C" with any other CAMPO_MODIFICACAO
            // except "G" the present text is kept.
            if (t.campoModificacao == QLatin1String("U") && titulo) {
                edtComplemento->setText(titulo->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString());
            } else if (t.campoModificacao == QLatin1String("R") && titulo) {
                edtComplemento->setText(titulo->FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->AsString());
            } else if (t.campoModificacao == QLatin1String("G")) {
                // The point stands for a complement the user does not supply. It keeps COMPLEMENTO
                // from being empty, which Grava would refuse.
                edtComplemento->setText(QStringLiteral("."));
                edtComplemento->setEnabled(false);
                SetColor(edtComplemento, clr::clBtnFace);
            }
        } else if (t.tipoComplemento == QLatin1String("V")) {
            edtComplemento->setText(QStringLiteral("."));
            habilita(false);
        }
    } else {
        // The mask is removed before the text is set, so a date mask left by a type chosen earlier
        // does not act on the point.
        edtComplemento->SetEditMask(QString());
        edtComplemento->setText(QStringLiteral("."));
        habilita(false);
    }
    // The complement is written explicitly because textChanged fires only when the text really
    // changes. If the box already held "." and receives "." again, the handler would not run, and
    // this line still stores it.
    if (editando(ds)) {
        ds->FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"))->SetAsString(t.descricao);
        ds->FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(edtComplemento->text());
    }
    lblDescricao->setText(t.descricao);
    return true;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_OcorrenciaClick()
{
    FocaControle(edtOcorrencia);
    F_PesquisaGlobal->Query->Close();
    // The search offers only types whose permission is 1, so a choice from the list normally
    // passes the check in OcorrenciaExit. The description is compared in upper case, so the search
    // word has to be in upper case to match.
    F_PesquisaGlobal->Query->SQL.SetText(
        QStringLiteral("SELECT /*PRG #4044*/ DESCRICAO \"Descrição\", ID_OCORRENCIA_PAGAR \"Código\" FROM NOVRA_FIN.OCORRENCIA_PAGAR\n"
                       " WHERE UPPER(DESCRICAO) LIKE :WordSearch AND NOVRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) = 1\n"
                       " ORDER BY DESCRICAO"));
    // The second column of the select, the code, is what Open returns; the first is only for the
    // user to read.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    // A null result means nothing was chosen. A row that is not in edit or insert is left alone
    // even after a choice.
    if (escolhido.isNull() || !editando(linha()))
        return;
    linha()->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->SetValue(escolhido);
    // Setting the field from code does not leave the edit, so OnExit does not fire and the type's
    // rules are applied by this call.
    OcorrenciaExit();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow()
{
    if (TDataSet *ds = linha(); ds && ds->Active()) {
        // The box is brought to a neutral state, without mask, enabled and white, before it shows
        // the stored complement. Otherwise the settings of the last type handled would carry over
        // to this row.
        edtComplemento->SetEditMask(QString());
        edtComplemento->setText(ds->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString());
        edtComplemento->setEnabled(true);
        SetColor(edtComplemento, clr::clWhite);
        lblDescricao->setText(ds->FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"))->AsString());
        // Only a new row gets the date, taken from the server's clock with the time cut off: 14:32
        // on the server becomes 00:00 of the same day. An existing occurrence keeps its own.
        if (ds->State() == TDataSetState::dsInsert)
            ds->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    }
    TF_DetailGrid2::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(QObject *sender)
{
    FocaControle(edtOcorrencia);
    TF_DetailGrid2::B_NovoClick(sender);
}

// Repeats the checks of existence and permission, because the result of OcorrenciaExit does not
// hold back a save. Each refusal ends in Abort(), which leaves by exception, so neither the Post
// nor the inherited save below is reached.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::Grava()
{
    TDataSet *ds = linha();
    const QVariant codigo = ds->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value();
    const TipoOcorrencia t = leTipo(codigo);
    if (!t.existe) {
        recusa(kTipoInexistente);
        FocaControle(edtOcorrencia);
        Abort();
    }
    if (t.permissao == 0) {
        recusa(RecusaPermissao(codigo));
        FocaControle(edtOcorrencia);
        Abort();
    }
    // Types that take no typed complement pass because OcorrenciaExit stored a point for them.
    if (ds->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString().isEmpty()) {
        recusa(QStringLiteral("Por Favor informe o Complemento!"), MB_ICONWARNING);
        FocaControle(edtOcorrencia);
        Abort();
    }
    if (editando(ds))
        ds->Post();
    // The log text describes the title as the list holds it at this moment, before the inherited
    // save lets the server change it. Without the list form there is no text to build, and the
    // save goes on.
    if (TQuery *titulo = tituloDaLista(); titulo && F_Titulo_Pagar) {
        auto texto = [titulo](const char *c) { return titulo->FieldByName(QString::fromLatin1(c))->AsString(); };
        auto dinheiro = [titulo](const char *c) { return FormatFloat(QStringLiteral("###,###,##0.00"), titulo->FieldByName(QString::fromLatin1(c))->AsFloat()); };
        F_Titulo_Pagar->Log_Novra = QStringLiteral("Chave: ") + texto("SEQUENCIAL_TITULO_PAGAR") + QStringLiteral("; Emissao: ") + texto("DATA_EMISSAO") +
                                    QStringLiteral("; Vencimento: ") + texto("DATA_VENCIMENTO") + QStringLiteral("; Valor: ") + dinheiro("VALOR") +
                                    QStringLiteral("; Baixa: ") + texto("DATA_BAIXA") + QStringLiteral("; Valor Pago: ") + dinheiro("VALOR_PAGO") +
                                    QStringLiteral("; Local de cobrança: ") + texto("CODIGO_EMPRESA_LOCAL");
    }
    TF_DetailGrid2::Grava();
}

// A read-only viewer for one text. It loads nothing itself: the caller fills Memo1 before showing
// it.
TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    SetCaption(QStringLiteral("Observação"));
    auto *g = new QGridLayout(Panel_Client);
    Memo1 = new TMemo(Panel_Client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    g->addWidget(Memo1, 0, 0);
}

// ---- the editor's page

void TF_Titulo_Pagar_Detalhe::AbreOcorrencias()
{
    // A parameter takes effect only when the query is opened, hence close, set, open. The key
    // comes from the title's current row, so MainTable must already stand on the right title when
    // this is called.
    Q_Ocorrencia->Close();
    Q_Ocorrencia->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Ocorrencia->Open();
}

namespace {

// The title stored before a dependent row is added: through the editor's save, or, in goods-return
// mode, by a plain post and apply.
void gravaAntes(TF_Titulo_Pagar_Detalhe *editor, bool somenteInsercao)
{
    TQuery *t = editor->MainTable;
    // An insert is always saved. An edit is saved only if somenteInsercao is false and the title
    // has no DATA_BAIXA; an edit of a settled title, or a title merely being browsed, returns
    // without writing.
    const bool insere = t->State() == TDataSetState::dsInsert;
    const bool edita = t->State() == TDataSetState::dsEdit && t->FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull();
    if (!insere && (somenteInsercao || !edita))
        return;
    if (editor->Contexto.utiliza_devolucao == 1) {
        // The order matters with cached updates: Post puts the row in the cache, ApplyUpdates
        // sends it to the database and CommitUpdates clears the cache. Edit then puts the title
        // back in the state the editor works in.
        t->Post();
        t->ApplyUpdates();
        t->CommitUpdates();
        t->Edit();
    } else {
        editor->Gravar(t);
    }
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick()
{
    if (!b_add_ocorrencia->isEnabled())
        return;
    // The title must exist in the database before the occurrence, which refers to it by key and
    // whose commit step updates the stored title.
    gravaAntes(this, false);
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(Q_Ocorrencia);
    ReleTitulo();
    // ReleTitulo cancels any edit in progress, so the title is put back in edit before the user
    // goes on.
    if (!editando(MainTable))
        MainTable->Edit();
    AbreOcorrencias();
}

// Checks run from the general to the particular: the user's right to delete at all, the permission
// on this type, the logistics origin, and lastly the guards that run at the moment of deletion.
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick()
{
    if (!b_del_ocorrencia->isEnabled() || !Q_Ocorrencia->Active() || Q_Ocorrencia->IsEmpty())
        return;
    // MAX makes the query return one row even when no employee has this user name, and NVL turns
    // that null into 0. An unregistered user is therefore refused like one without the right.
    if (valor(QStringLiteral("SELECT /*PRG #4044*/ NVL(MAX(PERMITE_EXCLUIR_OCORRENCIA), 0) FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"), {}).toInt() == 0) {
        recusa(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"));
        return;
    }
    const QVariant tipo = Q_Ocorrencia->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value();
    const TipoOcorrencia t = leTipo(tipo);
    // A type no longer registered does not block the deletion; only a known type without
    // permission does.
    if (t.existe && t.permissao == 0) {
        recusa(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioBanco() +
               QStringLiteral("\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!"));
        return;
    }
    gravaAntes(this, false);
    // A value above 0 ties the occurrence to a logistics one, which has to be deleted from its own
    // screen. Null reads as 0 and passes.
    const double logistica = Q_Ocorrencia->FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA"))->AsFloat();
    if (logistica > 0) {
        recusa(QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (") +
               Q_Ocorrencia->FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA"))->AsString() +
               QStringLiteral("). Por favor, efetue a exclusão pela tela de Ocorrência de Logística."));
        return;
    }
    // Taken by value into the handler below, so the reversal works on this occurrence whatever
    // happens to the local variables.
    const QVariant id = Q_Ocorrencia->FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))->Value();
    // The guards of the moment of deletion, checked on the stored occurrence.
    Q_Ocorrencia->BeforeDelete = [id](TDataSet *ds) {
        // All three conditions are needed. An occurrence with an entry note, origin "A" and an
        // observation starting with "(CVF)" is refused; the same observation with another origin
        // passes.
        if (!ds->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull() && ds->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A") &&
            ds->FieldByName(QStringLiteral("OBSERVACAO"))->AsString().startsWith(QLatin1String("(CVF)"))) {
            recusa(QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. Por favor verifique."));
            Abort();
        }
        const TipoOcorrencia tp = leTipo(ds->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value());
        if (tp.atualiza == 1) {
            // Only occurrences whose type updates the title enter the maximum, so a later one of a
            // purely informative type does not prevent this deletion.
            auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ MAX(H.DATA_CRIACAO) ULTIMA FROM NOVRA_FIN.HISTORICO_OCORRENCIA H\n"
                                                 "  JOIN NOVRA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
                                                 " WHERE H.SEQUENCIAL_TITULO_PAGAR = :TITULO AND O.ATUALIZA_TITULO = 1"));
            q->ParamByName(QStringLiteral("TITULO"))->SetValue(ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
            q->Open();
            const QDateTime ultima = q->FieldByName(QStringLiteral("ULTIMA"))->AsDateTime();
            const QDateTime esta = ds->FieldByName(QStringLiteral("DATA_CRIACAO"))->AsDateTime();
            // Compared in whole seconds, so fractions of a second lost on either side do not
            // matter. If the last one was created at 10:16:02 and this one at 10:15:30, it is
            // refused; two created within the same second both count as the last.
            if (ultima.toSecsSinceEpoch() != esta.toSecsSinceEpoch()) {
                recusa(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de "
                                      "acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída."));
                Abort();
            }
        }
        // What the occurrence changed in the title goes back in the deletion's transaction.
        executa(QStringLiteral("BEGIN NOVRA_FIN.PKG_OCORRENCIA_PAGAR.ATUALIZA_TITULO(:ID, 'E'); END;"), {{QStringLiteral("ID"), id}});
    };
    try {
        // In goods-return mode the row is deleted directly from the query; otherwise the dialog's
        // own deletion does it. The handler is set on Q_Ocorrencia itself, so its guards apply to
        // both.
        if (Contexto.utiliza_devolucao == 1) {
            Q_Ocorrencia->Delete();
        } else {
            F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(Q_Ocorrencia);
        }
    } catch (...) {
        // The handler holds the ID of this one occurrence. Left in place, it would run on the next
        // deletion with the wrong ID, so it is removed on failure as well as on success. The
        // exception then goes on, and the title is not read again.
        Q_Ocorrencia->BeforeDelete = nullptr;
        throw;
    }
    Q_Ocorrencia->BeforeDelete = nullptr;
    ReleTitulo();
    if (!editando(MainTable))
        MainTable->Edit();
    AbreOcorrencias();
}

// Reacts only to column 4 and only when there is text to show.
void TF_Titulo_Pagar_Detalhe::MostraObservacaoOcorrencia(int coluna)
{
    if (coluna != 4 || !Q_Ocorrencia->Active() || Q_Ocorrencia->IsEmpty())
        return;
    const QString texto = Q_Ocorrencia->FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR"))->AsString();
    if (texto.isEmpty())
        return;
    auto *dialogo = new TF_Titulo_Pagar_Ocorrencia(this);
    dialogo->Memo1->setPlainText(texto);
    dialogo->ShowModal();
    // The dialog has the editor as owner and would otherwise live as long as it does, with one
    // more added at each viewing.
    delete dialogo;
    // Only a browsing query is put in edit; an edit or insert already under way is not disturbed.
    if (Q_Ocorrencia->State() == TDataSetState::dsBrowse)
        Q_Ocorrencia->Edit();
}

// Brings in what the server changed in the title. Unposted changes are discarded by the Cancel, so
// callers run gravaAntes before the operation that leads here.
void TF_Titulo_Pagar_Detalhe::ReleTitulo()
{
    TQuery *t = MainTable;
    if (!t || !t->Active())
        return;
    // The key is kept before Cancel and Refresh, because the cursor may stand on another title
    // afterwards; Locate uses it to return.
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    // The stored title is fetched again: nothing is written, nothing left pending.
    if (editando(t))
        t->Cancel();
    // With cached updates still waiting the refresh is skipped, and the title stays as it is in
    // memory.
    if (!t->UpdatesPending()) {
        t->Refresh();
        t->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave);
    }
    AbreCustoTitulo();
    // Without the entry note form, the title's identifying fields and their search buttons are
    // locked after the reading. When that form exists, the controls keep the state they had.
    if (!F_Nota_Entrada_Detalhe_Novo) {
        for (QWidget *w : std::initializer_list<QWidget *>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                                                           b_indice, DBEdit7, DBEdit2, b_Fornecedor})
            w->setEnabled(false);
        lblEmissao->setVisible(false);
        TabSheet6->SetTabVisible(false);
    }
}
