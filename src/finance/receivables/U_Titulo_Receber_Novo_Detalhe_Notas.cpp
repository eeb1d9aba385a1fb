// The receivable title editor's free notes: the collection follow-up comments ("Comentários")
// and the observation lines ("Observações").
#include "db/Database.h"
#include "db/UpdateSQL.h"
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "framework/C_EntryGrid.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace detalhe_receber;

namespace {

// The comment whole (a longer one written elsewhere goes back as it was read) and its first 200
// characters for the grid.
const char *const kComentario =
    "SELECT /*PRG #4050*/ ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, COMENTARIO, SUBSTR(COMENTARIO, 1, 200) COMENTARIO_GRADE,\n"
    "       DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, USUARIO, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE\n"
    "  FROM NOVRA_FIN.COMENTARIO_TITULO_RECEBER\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
    " ORDER BY DATA_OCORRENCIA DESC, ID_COMENTARIO_TITULO_RECEBER DESC";

// The aliases DIA, N_NOTA, SERIE and VALOR are the field names the rest of the code works with:
// the grid columns, the parameters of the insert and update statements and the checks after a
// post. Renaming one here means renaming it in all of those places.
const char *const kObservacao =
    "SELECT /*PRG #4050*/ ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 DIA, OBSERVACAO2 N_NOTA, OBSERVACAO3 SERIE,\n"
    "       OBSERVACAO4 VALOR\n"
    "  FROM NOVRA_FIN.TITULO_RECEBER_OBSERVACAO\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
    " ORDER BY ID_TITULO_RECEBER_OBSERVACAO";

// Compares without regard to case or surrounding spaces, so "ana " and "ANA" are the same user. A
// null name turns into an empty string and therefore matches no real user name.
bool mesmoUsuario(const QVariant &usuario) { return usuario.toString().trimmed().compare(UsuarioBanco().trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

// Builds both tabs with their queries, write statements, buttons and grids. The rows come later,
// through AbreObservacoes and AbreComentarios. It has to run before the other methods here, which
// use Q_Observacao, Q_Comentario and the comment dialog without testing the pointers.
void TF_Titulo_Receber_Novo_Detalhe::criaNotas()
{
    auto nomeia = [](QWidget *w, const char *nome) { w->setObjectName(QString::fromLatin1(nome)); };
    // A tab's "Adiciona", "Modifica" and "Exclui" over its grid.
    auto botoes = [&](QWidget *aba, TSpeedButton *&adiciona, TSpeedButton *&modifica, TSpeedButton *&exclui,
                      std::initializer_list<const char *> nomes) {
        auto *v = new QVBoxLayout(aba);
        auto *l = new QHBoxLayout;
        // Captions, targets and object names are paired by position: the first name goes to the
        // "Adiciona" button, the second to "Modifica", the third to "Exclui". The arrays hold
        // three entries, so a longer name list would run past their end. The button pointers come
        // in by reference, which is how the form's own members get set.
        const char *const textos[] = {"Adiciona", "Modifica", "Exclui"};
        TSpeedButton **alvos[] = {&adiciona, &modifica, &exclui};
        int i = 0;
        for (const char *nome : nomes) {
            *alvos[i] = new TSpeedButton(aba, QString::fromLatin1(textos[i]));
            nomeia(*alvos[i], nome);
            l->addWidget(*alvos[i]);
            ++i;
        }
        l->addStretch(1);
        v->addLayout(l);
        // The layout is handed back so that the caller can put its grid below the button row.
        return v;
    };

    // Observation lines, edited in the grid.
    TabSheet3 = new TTabSheet(PageControl1, QStringLiteral("Observações"));
    nomeia(TabSheet3, "TabSheet3");
    Q_Observacao = NovaQuery(this, QStringLiteral("Q_Observacao"), QString::fromLatin1(kObservacao));
    // Posted lines stay in the client's cache until ApplyUpdates sends them through
    // Upd_Observacao, so typing in the grid does not touch the database by itself.
    Q_Observacao->SetCachedUpdates(true);
    Upd_Observacao = new TUpdateSQL(this);
    Upd_Observacao->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4)\n"
        "VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)"));
    // The parameters carry the query's aliases, while the columns keep their table names. The OLD_
    // prefix asks for the key as it was before the edit, which is what finds the stored row.
    Upd_Observacao->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_FIN.TITULO_RECEBER_OBSERVACAO SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA,\n"
        "       OBSERVACAO3 = :SERIE, OBSERVACAO4 = :VALOR\n"
        " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Upd_Observacao->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_RECEBER_OBSERVACAO WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Q_Observacao->SetUpdateObject(Upd_Observacao);
    Q_Observacao->AfterInsert = [this](TDataSet *) { Q_ObservacaoAfterInsert(); };
    Q_Observacao->AfterPost = [this](TDataSet *) { Q_ObservacaoAfterPost(); };
    Q_Observacao->AfterOpen = [this](TDataSet *) { Q_ObservacaoAfterOpen(); };
    DS_Observacao = new TDataSource(this);
    DS_Observacao->SetDataSet(Q_Observacao);
    {
        QVBoxLayout *v = botoes(TabSheet3, b_add_pagar, b_modifica_pagar, b_exclui_pagar, {"b_add_pagar", "b_modifica_pagar", "b_exclui_pagar"});
        b_add_pagar->OnClick = [this](QObject *) { b_add_pagarClick(); };
        b_modifica_pagar->OnClick = [this](QObject *) { b_modifica_pagarClick(); };
        b_exclui_pagar->OnClick = [this](QObject *) { b_exclui_pagarClick(); };
        DBGrid3 = new TDBGrid(TabSheet3);
        nomeia(DBGrid3, "DBGrid3");
        DBGrid3->SetDataSource(DS_Observacao);
        DBGrid3->AddColumn(QStringLiteral("DIA"), QStringLiteral("Dia"), 90);
        DBGrid3->AddColumn(QStringLiteral("N_NOTA"), QStringLiteral("Nota Nº"), 110);
        DBGrid3->AddColumn(QStringLiteral("SERIE"), QStringLiteral("Série"), 70);
        DBGrid3->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 110);
        DBGrid3->OnTitleClick = [this](QObject *, int coluna) { OrdenaGridMarcador(DBGrid3, coluna); };
        v->addWidget(DBGrid3, 1);
    }

    // Follow-up comments, through their dialog.
    TabComentario = new TTabSheet(PageControl1, QStringLiteral("Comentários"));
    nomeia(TabComentario, "TabComentario");
    Q_Comentario = NovaQuery(this, QStringLiteral("Q_Comentario"), QString::fromLatin1(kComentario));
    Q_Comentario->SetCachedUpdates(true);
    Upd_Comentario = new TUpdateSQL(this);
    Upd_Comentario->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, COMENTARIO, DATA_OCORRENCIA,\n"
        "       DATA_PROX_OCORRENCIA, USUARIO, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE)\n"
        "VALUES (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :COMENTARIO, :DATA_OCORRENCIA, :DATA_PROX_OCORRENCIA, :USUARIO,\n"
        "        :ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE)"));
    // The key is among the columns written, so the row is located by its OLD_ value rather than by
    // the current one.
    Upd_Comentario->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_FIN.COMENTARIO_TITULO_RECEBER SET ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER,\n"
        "       SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, COMENTARIO = :COMENTARIO, DATA_OCORRENCIA = :DATA_OCORRENCIA,\n"
        "       DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA, USUARIO = :USUARIO, ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER,\n"
        "       SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE\n"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Upd_Comentario->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM NOVRA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Q_Comentario->SetUpdateObject(Upd_Comentario);
    Q_Comentario->AfterInsert = [this](TDataSet *) { Q_ComentarioAfterInsert(); };
    // The grid's shortened text follows what the dialog wrote.
    Q_Comentario->BeforePost = [](TDataSet *d) {
        // COMENTARIO_GRADE is computed by the select and is absent from the insert and update
        // statements, so nothing else renews it until the query is read again. A comment of 350
        // characters keeps all of them in COMENTARIO and shows its first 200 in the grid.
        d->FieldByName(QStringLiteral("COMENTARIO_GRADE"))->SetAsString(d->FieldByName(QStringLiteral("COMENTARIO"))->AsString().left(200));
    };
    DS_Comentario = new TDataSource(this);
    DS_Comentario->SetDataSet(Q_Comentario);
    // The left join keeps the company's parameter row even when the current user is not on the
    // collection list; USUARIO is then null, and b_exclui_comentarioClick reads that as "not
    // listed". Null flags count as 0, meaning not permitted.
    QParametroVenda = NovaQuery(this, QStringLiteral("QParametroVenda"), QStringLiteral(
        "SELECT /*PRG #4050*/ NVL(P.BO_PERMITE_USUARIO_EXCLUIR, 0) BO_PERMITE_USUARIO_EXCLUIR, NVL(P.BO_PERMITE_OUTROS_EXCLUIR, 0) BO_PERMITE_OUTROS_EXCLUIR,\n"
        "       U.USUARIO\n"
        "  FROM NOVRA_VEN.PARAMETROS P\n"
        "  LEFT JOIN NOVRA_VEN.PARAMETROS_USUARIO_COBRANCA U ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND UPPER(U.USUARIO) = UPPER(:USUARIO)\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    {
        QVBoxLayout *v = botoes(TabComentario, b_add_adiciona, b_Mod_Comentario, b_Del_comentario, {"b_add_adiciona", "b_Mod_Comentario", "b_Del_comentario"});
        b_add_adiciona->OnClick = [this](QObject *) { b_add_adicionaClick(); };
        b_Mod_Comentario->OnClick = [this](QObject *) { b_Mod_ComentarioClick(); };
        b_Del_comentario->OnClick = [this](QObject *) { b_exclui_comentarioClick(); };
        DBGrid4 = new TDBGrid(TabComentario);
        nomeia(DBGrid4, "DBGrid4");
        DBGrid4->SetDataSource(DS_Comentario);
        // Typing straight into the grid would go round the authorship check made in
        // b_Mod_ComentarioClick.
        DBGrid4->SetReadOnly(true);
        DBGrid4->setToolTip(QStringLiteral("Duplo clique para visualizar o comentário"));
        DBGrid4->AddColumn(QStringLiteral("DATA_OCORRENCIA"), QStringLiteral("Data"), 120);
        DBGrid4->AddColumn(QStringLiteral("COMENTARIO_GRADE"), QStringLiteral("Comentário"), 360);
        DBGrid4->AddColumn(QStringLiteral("DATA_PROX_OCORRENCIA"), QStringLiteral("Próx. Acompanhamento"), 120);
        DBGrid4->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90);
        DBGrid4->OnDblClick = [this](QObject *) { DBGrid4DblClick(); };
        v->addWidget(DBGrid4, 1);
    }
    // The dialog shares the grid's data source and so works on the row selected there. It is
    // created last because DS_Comentario must already exist.
    F_Acompanhamento_Titulo_Receber = new TF_Acompanhamento_Titulo_Receber(this, DS_Comentario);
}

// Closes the query, binds the title's key and opens it again, so a call on an open query reloads
// the rows.
void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios(const QVariant &chave) { reabre(Q_Comentario, {{QStringLiteral("CHAVE"), chave}}); }

void TF_Titulo_Receber_Novo_Detalhe::AbreObservacoes(const QVariant &chave) { reabre(Q_Observacao, {{QStringLiteral("CHAVE"), chave}}); }

void TF_Titulo_Receber_Novo_Detalhe::Q_ComentarioAfterInsert()
{
    TDataSet *c = Q_Comentario;
    // The key is drawn when the row is inserted, not when it is saved, so the row is identified
    // from the start.
    campo(c, "ID_COMENTARIO_TITULO_RECEBER")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_COMENTARIO_TITULO_RECEBER")));
    // The server's clock, so that comments of different workstations sort as they were made.
    campo(c, "DATA_OCORRENCIA")->SetValue(DataHoraServidor());
    campo(c, "USUARIO")->SetAsString(UsuarioBanco());
    // Ties the comment to the title being edited. The select filters on this column, so CHAVE must
    // already be filled in MainTable when a comment is added.
    campo(c, "SEQUENCIAL_TITULO_RECEBER")->SetValue(campo(MainTable, "CHAVE")->Value());
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick()
{
    // An insert needs an open query. One that is already open is left as it is, to keep its rows
    // and position.
    if (!Q_Comentario->Active())
        AbreComentarios(campo(MainTable, "CHAVE")->Value());
    F_Acompanhamento_Titulo_Receber->NovoRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick()
{
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty())
        return;
    if (!mesmoUsuario(campo(Q_Comentario, "USUARIO")->Value())) {
        MessageBox(QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"), QStringLiteral("Mensagem do Sistema"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid4DblClick()
{
    if (Q_Comentario->Active() && !Q_Comentario->IsEmpty())
        b_Mod_ComentarioClick();
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_comentarioClick()
{
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty())
        return;
    // Read anew at each click, so a change in the sales parameters counts without reopening the
    // editor.
    reabre(QParametroVenda, {{QStringLiteral("EMPRESA"), campo(MainTable, "CODIGO_EMPRESA")->Value()}, {QStringLiteral("USUARIO"), UsuarioBanco().trimmed()}});
    bool permite = false;
    if (!QParametroVenda->IsEmpty()) {
        const bool proprio = mesmoUsuario(campo(Q_Comentario, "USUARIO")->Value());
        // Two independent permissions. With flags 1 and 0, the author may delete the comment and
        // nobody else may. With 0 and 1, a user on the collection list may delete any comment,
        // their own included, while an unlisted author may not. Without a parameter row for the
        // company, permite stays false and the deletion is refused.
        permite = (campo(QParametroVenda, "BO_PERMITE_USUARIO_EXCLUIR")->AsInteger() == 1 && proprio)
                  || (campo(QParametroVenda, "BO_PERMITE_OUTROS_EXCLUIR")->AsInteger() == 1 && !campo(QParametroVenda, "USUARIO")->IsNull());
    }
    if (!permite) {
        MessageBox(QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos Parâmetros de Vendas!"),
                   QStringLiteral("Mensagem do Sistema"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    F_Acompanhamento_Titulo_Receber->ExcluiRegistro(Q_Comentario, true, 0);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterInsert()
{
    TDataSet *o = Q_Observacao;
    campo(o, "ID_TITULO_RECEBER_OBSERVACAO")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TITULO_RECEBER_OBSERVACAO")));
    campo(o, "SEQUENCIAL_TITULO_RECEBER")->SetValue(campo(MainTable, "CHAVE")->Value());
}

// A line without its day or its value is no line.
void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterPost()
{
    TDataSet *o = Q_Observacao;
    // A DIA of blanks counts as missing, but a VALOR of 0 is kept, because just null is tested.
    // This also runs for the Post made in GravaObservacoes, so an incomplete line is gone before
    // the updates are applied.
    if (campo(o, "DIA")->AsString().trimmed().isEmpty() || campo(o, "VALOR")->IsNull())
        o->Delete();
}

// Set at each opening; it affects how the value is shown, with at least one whole digit and two
// decimals, not what is stored.
void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterOpen() { campo(Q_Observacao, "VALOR")->DisplayFormat = QStringLiteral("##,###,##0.00"); }

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick()
{
    TDataSet *ds = MainTable;
    // A title still being inserted is saved first, so that its lines have a stored title to belong
    // to; in a merchandise return this save is skipped. If the save left the record in browse
    // state, it is put back in edit so the user can carry on.
    if (ds->State() == TDataSetState::dsInsert) {
        if (!retornoMercadoria())
            Grava();
        if (ds->State() == TDataSetState::dsBrowse)
            ds->Edit();
    }
    if (!Q_Observacao->Active())
        AbreObservacoes(campo(ds, "CHAVE")->Value());
    Q_Observacao->Insert();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick()
{
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty())
        return;
    // The change is typed in the grid itself and reaches the database when GravaObservacoes
    // applies the cache.
    Q_Observacao->Edit();
    DBGrid3->setFocus();
}

// The deletion is written at once, before the title is saved.
void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick()
{
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty())
        return;
    Q_Observacao->Delete();
    // Sends whatever is pending in the cache, so earlier unsaved additions and changes of lines go
    // along with the deletion.
    Q_Observacao->ApplyUpdates();
    // In a merchandise return the applied changes are left uncommitted in the cache at this point.
    if (!retornoMercadoria())
        Q_Observacao->CommitUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::GravaObservacoes()
{
    if (!Q_Observacao->Active())
        return;
    // A row still being typed is not in the cache yet, so it is posted first; otherwise the last
    // line would be left out. UpdatesPending is asked afterwards because the post can add a change
    // or remove the line.
    if (editando(Q_Observacao))
        Q_Observacao->Post();
    if (Q_Observacao->UpdatesPending())
        Q_Observacao->ApplyUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::Grava()
{
    // The base save comes first: if it throws, CommitUpdates is not reached and the observation
    // changes remain in the cache. Once it returns, the cache is cleared so that the same lines
    // are not sent again at the next save.
    TF_DetailGrid2::Grava();
    if (Q_Observacao->Active())
        Q_Observacao->CommitUpdates();
}
