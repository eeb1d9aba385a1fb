// The receivable title editor's "Instruções" tab: the title's collection instructions with their
// remittance, return, endorsement and approval, added and changed through "Detalhes Instrução"
// and deleted under the user's rights. The database applies an instruction to its title (and
// undoes it on removal); the editor then reads the title again.
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace detalhe_receber;

namespace {

// The latest endorsement ("V") or approval ("A") of an instruction: who and when.
QString aprovacao(const char *tipo, const char *usuario, const char *data)
{
    const QString de = QStringLiteral("FROM NOVRA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = '%1'")
                           .arg(QLatin1String(tipo));
    // The four arguments are replaced in a single pass, so text brought in by %1 is not scanned
    // again for markers. The outer MAX(A.USUARIO) keeps the subquery to one row when two users
    // share the latest date, and it gives null when there is no row of that type. The date comes
    // back as text, not as a date value.
    return QStringLiteral("       (SELECT MAX(A.USUARIO) %1\n"
                          "           AND A.DATA = (SELECT MAX(U.DATA) FROM NOVRA_FIN.TITULO_PAGAR_APROVACAO U\n"
                          "                          WHERE U.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER AND U.TIPO = '%2')) %3,\n"
                          "       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') %1) %4")
        .arg(de, QLatin1String(tipo), QLatin1String(usuario), QLatin1String(data));
}

// The aliases are a contract with the rest of the tab: grid columns, editor fields and the update
// statements find their values by these names. USUARIO_CRIACAO, for instance, is read as USERNAME
// and goes back through :USERNAME. The left joins keep an instruction in the list while it has no
// remittance or return yet.
QString sqlInstrucao()
{
    // OBSERVACAO is read twice: whole for the memos, and cut to 250 characters as
    // OBSERVACAO_MOSTRAR for the grid.
    return QStringLiteral(
               "SELECT /*PRG #4050*/ I.SEQUENCIAL_INSTRUCAO_RECEBER, I.SEQUENCIAL_TITULO_RECEBER, I.CODIGO_INSTRUCAO_COBRANCA, I.DATA, I.DATA_CRIACAO,\n"
               "       I.USUARIO, I.USUARIO_CRIACAO USERNAME, I.COMPLEMENTO, I.OBSERVACAO, SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,\n"
               "       I.SITUACAO_APROVACAO, I.ID_BOLETIM_OCORRENCIA_DEV, C.DESCRICAO, NVL(C.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO,\n"
               "       C.CAMPO_MODIFICACAO, R.NUMERO_REMESSA, R.DATA DATA_REMESSA, RT.SEQUENCIAL_RETORNO, RT.DATA DATA_RETORNO,\n")
           + aprovacao("V", "USUARIO_VISTO", "DATA_VISTO") + QStringLiteral(",\n") + aprovacao("A", "USUARIO_APROVACAO", "DATA_APROVACAO")
           + QStringLiteral("\n"
                            "  FROM NOVRA_FIN.INSTRUCAO_TITULO I\n"
                            "  LEFT JOIN NOVRA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
                            "  LEFT JOIN NOVRA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA\n"
                            "  LEFT JOIN NOVRA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = I.SEQUENCIAL_RETORNO\n"
                            " WHERE I.SEQUENCIAL_TITULO_RECEBER = :sequencial\n"
                            " ORDER BY I.DATA_CRIACAO, I.SEQUENCIAL_INSTRUCAO_RECEBER");
}

// Shared by the checks before post and before delete, which both refuse a row whose
// ID_BOLETIM_OCORRENCIA_DEV is filled.
const QString kDevolucaoFinanceira =
    QStringLiteral("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) para efetuar a manutenção da "
                   "instrução.");

void erro(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }
void informa(const QString &texto) { MessageBox(texto, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION); }

QString semPermissao(const QString &descricao)
{
    return QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: \"%2\".  Por favor, verifique")
        .arg(UsuarioBanco().trimmed(), descricao);
}

// The collection instruction of a code, among those offered on receivable titles when asked.
struct Instrucao {
    // The defaults describe a code that was not found. As permissao starts at 0, a caller that
    // tests only the permission also refuses an unknown code.
    bool existe = false;
    QString tipoComplemento, descricao, campoModificacao;
    int temComplemento = 0, permissao = 0, atualizaTitulo = 0;
};

// Typing a code passes true, so a hidden instruction counts as nonexistent. The checks on post and
// delete pass false, because a row already in the title may carry a code that is not offered on
// receivable titles.
Instrucao leInstrucao(const QVariant &codigo, bool soVisiveis)
{
    Instrucao r;
    // The database function decides the permission from the code alone; no user is passed from
    // here. NVL turns an unset flag into 0, so the numeric tests in the callers need no null case.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ TIPO_COMPLEMENTO, DESCRICAO, NVL(COMPLEMENTO, 0) TEM_COMPLEMENTO, CAMPO_MODIFICACAO,\n"
                                         "       NVL(ATUALIZA_TITULO, 0) ATUALIZA_TITULO,\n"
                                         "       NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
                                         "  FROM NOVRA_FIN.INSTRUCAO_COBRANCA\n"
                                         " WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO")
                          + (soVisiveis ? QStringLiteral(" AND NVL(VISIVEL_TITULO_RECEBER, 0) = 1") : QString()));
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo);
    q->Open();
    if (q->IsEmpty())
        return r;
    r.existe = true;
    // Trimmed and put in upper case because callers compare it with single letters: a padded "d "
    // still matches "D". The same is done to campoModificacao below.
    r.tipoComplemento = q->FieldByName(QStringLiteral("TIPO_COMPLEMENTO"))->AsString().trimmed().toUpper();
    r.descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    r.temComplemento = q->FieldByName(QStringLiteral("TEM_COMPLEMENTO"))->AsInteger();
    r.campoModificacao = q->FieldByName(QStringLiteral("CAMPO_MODIFICACAO"))->AsString().trimmed().toUpper();
    r.permissao = q->FieldByName(QStringLiteral("PERMISSAO"))->AsInteger();
    r.atualizaTitulo = q->FieldByName(QStringLiteral("ATUALIZA_TITULO"))->AsInteger();
    return r;
}

// Changes the enabled state and the colour together, so a locked field also looks locked. The
// read-only flag is separate and has to be set or reset on its own.
void editavel(QWidget *w, bool on)
{
    w->setEnabled(on);
    SetColor(w, on ? clr::clWindow : clr::clBtnFace);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget *owner, TDataSource *instrucoes) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    SetCaption(QStringLiteral("Detalhes Instrução"));
    auto *g = new QGridLayout(Panel_Client);
    auto nomeia = [](QWidget *w, const char *nome) { w->setObjectName(QString::fromLatin1(nome)); };
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Data")), 0, 0);
    AdrockDBDateTimeEdit1 = new TDBDateEdit(Panel_Client);
    nomeia(AdrockDBDateTimeEdit1, "AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    g->addWidget(AdrockDBDateTimeEdit1, 0, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Instrução")), 1, 0);
    auto *linha = new QHBoxLayout;
    DBEdit1 = new TDBEdit(Panel_Client);
    nomeia(DBEdit1, "DBEdit1");
    DBEdit1->setMaximumWidth(90);
    linha->addWidget(DBEdit1);
    b_instrucao = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    nomeia(b_instrucao, "b_instrucao");
    linha->addWidget(b_instrucao);
    DBText3 = new TDBText(Panel_Client);
    nomeia(DBText3, "DBText3");
    linha->addWidget(DBText3, 1);
    g->addLayout(linha, 1, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Complemento")), 2, 0);
    DBEdit2 = new TDBEdit(Panel_Client);
    nomeia(DBEdit2, "DBEdit2");
    g->addWidget(DBEdit2, 2, 1);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Observação")), 3, 0, Qt::AlignTop);
    DBMemo1 = new TDBMemo(Panel_Client);
    nomeia(DBMemo1, "DBMemo1");
    DBMemo1->setMinimumSize(420, 140);
    g->addWidget(DBMemo1, 3, 1);
    // The five controls share the data source of the tab's grid, so the dialog works on the grid's
    // current row and holds no copy of it.
    for (TFieldDataLink *l : {&AdrockDBDateTimeEdit1->DataLink, &DBEdit1->DataLink, &DBText3->DataLink, &DBEdit2->DataLink, &DBMemo1->DataLink})
        l->SetDataSource(instrucoes);
    AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("DATA"));
    DBEdit1->SetDataField(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    DBText3->SetDataField(QStringLiteral("DESCRICAO"));
    DBEdit2->SetDataField(QStringLiteral("COMPLEMENTO"));
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
    DBEdit1->OnExit = [this](QObject *) { DBEdit1Exit(); };
    // F3 does the same as the "..." button and obeys its enabled state, so a stored instruction
    // cannot get another code by keyboard. Zeroing the key marks it as handled.
    controlEvents(DBEdit1)->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3 && b_instrucao->isEnabled()) {
            key = 0;
            b_instrucao->Click();
        }
    };
    b_instrucao->OnClick = [this](QObject *) { b_instrucaoClick(); };
    FirstTabField = DBEdit1;
    resize(600, 330);
}

// False in both cases where DBEdit1Exit fills in "." itself: the field is disabled when the
// instruction takes no complement, and read-only for type "V". The check before post uses this to
// decide whether the user owes a complement.
bool TF_Titulo_Receber_Novo_Detalhe_Instrucao::ComplementoEditavel() const { return DBEdit2->isEnabled() && !DBEdit2->ReadOnly(); }

// When the dataset is the tab's Q_Instrucao, the append fires Q_InstrucaoAfterInsert, which fills
// the key, the title, the user and the dates.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() { MainTable->Append(); }

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow()
{
    // Only a row being inserted opens its date, code and complement. For a stored row just the
    // observation stays open, which matches the update statement, as that writes OBSERVACAO alone.
    const bool nova = MainTable && MainTable->State() == TDataSetState::dsInsert;
    for (QWidget *w : std::initializer_list<QWidget *>{AdrockDBDateTimeEdit1, DBEdit1, DBEdit2})
        editavel(w, nova);
    b_instrucao->setEnabled(nova);
    DBText3->setEnabled(nova);
    // The form is used again for one instruction after another, so the read-only flag and the date
    // mask that DBEdit1Exit set for an earlier code are cleared here.
    DBEdit2->SetReadOnly(false);
    DBEdit2->setInputMask(QString());
    // Both callbacks are optional and are tested before the call. This block comes after the loop
    // above because it locks the date again even when the row is new.
    if (TituloNovo && TituloNovo()) {
        // On a new title the instruction takes the server's day at midnight, replacing the full
        // time set on insert: 14:35 becomes 00:00 of the same day. DATA_CRIACAO is left alone and
        // keeps the real moment.
        if (nova)
            MainTable->FieldByName(QStringLiteral("DATA"))->SetValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        editavel(AdrockDBDateTimeEdit1, false);
    } else if (TituloEditando && TituloEditando()) {
        editavel(AdrockDBDateTimeEdit1, false);
    }
    TF_DetailGrid2::FormShow();
    // A disabled control cannot take the focus, so a stored row starts in the observation.
    if (DBEdit1->isEnabled())
        SetActiveControl(DBEdit1);
    else
        SetActiveControl(DBMemo1);
}

// Runs when the user leaves the code field, and is called directly by b_instrucaoClick. It checks
// the code, then prepares the complement field according to the instruction's settings.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit()
{
    TDataSet *q = MainTable;
    // A stored instruction keeps its code and complement.
    if (!q || !q->Active() || q->State() != TDataSetState::dsInsert)
        return;
    TField *codigo = q->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    TField *complemento = q->FieldByName(QStringLiteral("COMPLEMENTO"));
    // Leaving the code empty is allowed at this point, so the user can still move around the form;
    // the check before post is what refuses a row without a code.
    if (codigo->IsNull()) {
        complemento->Clear();
        return;
    }
    const Instrucao i = leInstrucao(codigo->Value(), true);
    if (!i.existe) {
        erro(QStringLiteral("A instrução de cobrança informada não é válida."));
        DBEdit1->setFocus();
        return;
    }
    // Abort leaves the handler before the complement and the description are touched.
    if (i.permissao == 0) {
        informa(semPermissao(i.descricao));
        Abort();
    }
    // The previous code may have left a date mask, which has to go before the new code's rule is
    // applied.
    DBEdit2->setInputMask(QString());
    // The outcomes are: complement flag 1 with type "D" gives an open field with a date mask; 1
    // with "V" gives a read-only "."; 1 with another type gives open text; another flag value
    // gives "." in a disabled field.
    if (i.temComplemento == 1) {
        editavel(DBEdit2, true);
        DBEdit2->SetReadOnly(false);
        if (i.tipoComplemento == QLatin1String("D"))
            DBEdit2->setInputMask(QStringLiteral("00/00/0000"));
        else if (i.tipoComplemento == QLatin1String("V")) {
            // Set by code because the user cannot type here. ComplementoEditavel is then false and
            // the check before post does not ask for a complement.
            complemento->SetAsString(QStringLiteral("."));
            DBEdit2->SetReadOnly(true);
        }
    } else {
        complemento->SetAsString(QStringLiteral("."));
        editavel(DBEdit2, false);
    }
    // DESCRICAO comes from the joined table and is not part of the insert statement. It is copied
    // into the row only so that the editor and the grid show it before the next read.
    q->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(i.descricao);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick()
{
    SetActiveControl(DBEdit1);
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    // The list applies the same visibility and permission conditions that DBEdit1Exit tests, so an
    // instruction chosen here is one that the handler accepts. The user's text reaches the query
    // through :WordSearch and is compared with the description in upper case.
    q->SQL.SetText(QStringLiteral("SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\" FROM NOVRA_FIN.INSTRUCAO_COBRANCA\n"
                                  " WHERE UPPER(DESCRICAO) LIKE :WordSearch AND NVL(VISIVEL_TITULO_RECEBER, 0) = 1\n"
                                  "   AND NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1\n"
                                  " ORDER BY DESCRICAO"));
    // Counted from 1: the second column, "Código", is the value returned, while the user searches
    // by the first.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // Closing the search without a choice leaves the row as it was.
    if (v.isNull() || !v.isValid())
        return;
    // A field can only be assigned while the dataset is in insert or edit state.
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))->SetValue(v);
    // Assigning the field from code is not the same as leaving the control, so the check and the
    // setup of the complement are called explicitly.
    DBEdit1Exit();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick(QObject *sender)
{
    // The code field takes the focus before the inherited handler runs. On a stored row it is
    // disabled and the focus stays where it is.
    if (DBEdit1->isEnabled())
        SetActiveControl(DBEdit1);
    TF_DetailGrid2::B_NovoClick(sender);
}

// ---------------------------------------------------------------------------------------------

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget *owner, TDataSource *instrucoes) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    SetCaption(QStringLiteral("Observação Instrução"));
    auto *v = new QVBoxLayout(this);
    B_Sair = new TSpeedButton(this, QStringLiteral("&Sair"));
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->OnClick = [this](QObject *) { Close(); };
    auto *barra = new QHBoxLayout;
    barra->addWidget(B_Sair);
    barra->addStretch(1);
    v->addLayout(barra);
    DBMemo1 = new TDBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // Bound to the grid's own data source, so it shows the current instruction without reading it
    // again. The caller makes the memo read-only.
    DBMemo1->SetDataSource(instrucoes);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
    v->addWidget(DBMemo1, 1);
    resize(520, 300);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow()
{
    TForm::FormShow();
    // Up to 500 characters the scroll bar is hidden; from 501 on it is permanently shown.
    DBMemo1->setVerticalScrollBarPolicy(DBMemo1->toPlainText().size() <= 500 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

// ---------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::criaInstrucoes()
{
    TabInstrucao = new TTabSheet(PageControl1, QStringLiteral("Instruções"));
    TabInstrucao->setObjectName(QStringLiteral("TabInstrucao"));
    Q_Instrucao = NovaQuery(this, QStringLiteral("Q_Instrucao"), sqlInstrucao());
    // The select joins several tables and has computed columns, so rows are written through the
    // three statements of Upd_Instrucao, which touch INSTRUCAO_TITULO only.
    Q_Instrucao->SetCachedUpdates(true);
    Upd_Instrucao = new TUpdateSQL(this);
    // The creator's name goes with the row, so the grid names him after a re-read.
    Upd_Instrucao->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO,\n"
        "       COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, USUARIO_CRIACAO)\n"
        "VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO,\n"
        "        :DATA_CRIACAO, :USERNAME)"));
    // Only the observation of a stored instruction is saved; a change to another field of the row
    // would not reach the database. The OLD_ prefix asks for the key as it was read.
    Upd_Instrucao->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"));
    Upd_Instrucao->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"));
    Q_Instrucao->SetUpdateObject(Upd_Instrucao);
    // The title's key is bound at every opening, so closing and opening the query is enough to
    // follow a change of title.
    Q_Instrucao->BeforeOpen = [this](TDataSet *) { Q_Instrucao->ParamByName(QStringLiteral("sequencial"))->SetValue(campo(MainTable, "CHAVE")->Value()); };
    // The scroll handler is also called here so that the buttons are set after each opening,
    // including one that brings no rows.
    Q_Instrucao->AfterOpen = [this](TDataSet *) {
        campo(Q_Instrucao, "DATA")->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
        Q_InstrucaoAfterScroll();
    };
    Q_Instrucao->AfterScroll = [this](TDataSet *) { Q_InstrucaoAfterScroll(); };
    Q_Instrucao->AfterInsert = [this](TDataSet *) { Q_InstrucaoAfterInsert(); };
    Q_Instrucao->BeforePost = [this](TDataSet *) { Q_InstrucaoBeforePost(); };
    Q_Instrucao->AfterPost = [this](TDataSet *) { Q_InstrucaoAfterPost(); };
    Q_Instrucao->BeforeDelete = [this](TDataSet *) { Q_InstrucaoBeforeDelete(); };
    DS_Instrucao = new TDataSource(this);
    DS_Instrucao->SetDataSet(Q_Instrucao);

    auto *v = new QVBoxLayout(TabInstrucao);
    auto *l = new QHBoxLayout;
    // The click handler keeps its own copy of the action, since the parameter is gone once the
    // button has been created. The layout is captured by reference, which is fine because this
    // helper is used only within this method.
    auto botao = [&](const char *nome, const char *texto, std::function<void()> acao) {
        auto *b = new TSpeedButton(TabInstrucao, QString::fromUtf8(texto));
        b->setObjectName(QString::fromLatin1(nome));
        b->OnClick = [acao](QObject *) { acao(); };
        l->addWidget(b);
        return b;
    };
    b_add_instrucao = botao("b_add_instrucao", "Adiciona", [this] { b_add_instrucaoClick(); });
    b_mod_Instrucao = botao("b_mod_Instrucao", "Modifica", [this] { b_mod_InstrucaoClick(); });
    b_del_instrucao = botao("b_del_instrucao", "Exclui", [this] { b_del_instrucaoClick(); });
    l->addStretch(1);
    v->addLayout(l);
    DBGrid2 = new TDBGrid(TabInstrucao);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(DS_Instrucao);
    DBGrid2->SetReadOnly(true);
    DBGrid2->setToolTip(QStringLiteral("Duplo clique para mostrar a observação"));
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave", 60}, {"DATA", "Data", 110},          {"USERNAME", "Usuário", 90},
                   {"CODIGO_INSTRUCAO_COBRANCA", "Instrução", 60}, {"DESCRICAO", "Descrição", 180}, {"COMPLEMENTO", "Complemento", 90},
                   {"OBSERVACAO_MOSTRAR", "Observação", 220},   {"NUMERO_REMESSA", "Remessa", 60}, {"SEQUENCIAL_RETORNO", "Retorno", 60},
                   {"DATA_REMESSA", "Data Remessa", 90},        {"DATA_RETORNO", "Data Retorno", 90}, {"USUARIO_VISTO", "Usuário Visto", 90},
                   {"DATA_VISTO", "Data Visto", 120},           {"USUARIO_APROVACAO", "Usuário Aprovação", 90},
                   {"DATA_APROVACAO", "Data Aprovação", 120},   {"DATA_CRIACAO", "Data Criação", 120}};
    // Field names are plain ASCII, while the titles carry accents and must be decoded as UTF-8.
    for (const auto &c : colunas)
        DBGrid2->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    DBGrid2->OnTitleClick = [this](QObject *, int coluna) { OrdenaGridMarcador(DBGrid2, coluna); };
    DBGrid2->OnDblClick = [this](QObject *) { DBGrid2DblCick(); };
    v->addWidget(DBGrid2, 1);
    auto *menu = new TPopupMenu(this);
    menu->AttachTo(DBGrid2);
    Adiciona2 = menu->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    Adiciona2->OnClick = [this](QObject *) { Adiciona2Click(); };
    Exclui2 = menu->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    Exclui2->OnClick = [this](QObject *) { Exclui2Click(); };
}

void TF_Titulo_Receber_Novo_Detalhe::AbreInstrucoes()
{
    // The query has to be closed first: BeforeOpen, which binds the title's key, runs only on a
    // real opening.
    Q_Instrucao->Close();
    Q_Instrucao->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::Adiciona2Click()
{
    // The menu item goes through the button, so the Ins shortcut obeys the same enabled state and
    // runs the same steps. Exclui2Click does likewise for deletion.
    if (b_add_instrucao->isEnabled())
        b_add_instrucao->Click();
}

void TF_Titulo_Receber_Novo_Detalhe::Exclui2Click()
{
    if (b_del_instrucao->isEnabled())
        b_del_instrucao->Click();
}

// Before an instruction or a slip the title itself is written, so the database works on what the
// user sees.
void TF_Titulo_Receber_Novo_Detalhe::GravaTituloAntes(bool soModificado)
{
    TDataSet *ds = MainTable;
    // A title that is not being edited has nothing pending, so it is neither saved nor put into
    // edit state.
    if (!editando(ds))
        return;
    // With soModificado true, as when adding, an unchanged title is not written; with false, as
    // when modifying an instruction, it is written even without changes. While retornoMercadoria()
    // holds, the title is not saved here at all.
    if (!retornoMercadoria() && (!soModificado || DataSetModificado(ds)))
        Grava();
    // Saving can leave the dataset browsing; it is put back into edit so the user can go on with
    // the title.
    if (ds->State() == TDataSetState::dsBrowse)
        ds->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::ReavaliaTravasInstrucao()
{
    // Each lock follows the instructions that exist now, so the same call locks the field after an
    // instruction is added and releases it once the last one of its kind is deleted.
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick()
{
    GravaTituloAntes(true);
    // The key and the other starting values are set by this query's insert event, and the editor
    // works directly on it, so it must be open first.
    if (!Q_Instrucao->Active())
        AbreInstrucoes();
    // Assigned before the editor is opened, so that the title is already set to be read again when
    // the instruction is committed.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = RecarregaTituloReceber;
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(Q_Instrucao);
    // Tested after the editor returns, when the instruction may have changed the title's value. A
    // null also reads as 0 through AsFloat, hence the second condition: 0.00 sets the flag, an
    // empty value does not.
    if (campo(MainTable, "VALOR_ATUALIZADO")->AsFloat() == 0 && !campo(MainTable, "VALOR_ATUALIZADO")->IsNull())
        gerou_abatimento_integral = 1;
    ReavaliaTravasInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick()
{
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty())
        return;
    GravaTituloAntes(false);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = RecarregaTituloReceber;
    // The locks are not evaluated again afterwards, unlike after adding or deleting: a
    // modification writes only the observation, so the set of instruction codes stays the same.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(Q_Instrucao);
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick()
{
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty())
        return;
    // Deleting takes two rights: the general one in the employee's record and the one on the
    // instruction itself. Both are tested before the deletion begins.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ NVL(PERMITE_EXCLUIR_INSTRUCOES, 0) FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco().trimmed());
    q->Open();
    // A user with no employee record is treated as having no right to delete.
    const bool podeExcluir = !q->IsEmpty() && q->Fields(0)->AsInteger() != 0;
    // Visibility is ignored because the row already exists. If the code is not found, permissao
    // stays 0 and the deletion is refused below.
    const Instrucao i = leInstrucao(campo(Q_Instrucao, "CODIGO_INSTRUCAO_COBRANCA")->Value(), false);
    if (!podeExcluir) {
        informa(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"));
        Abort();
    }
    if (i.permissao == 0) {
        informa(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança.  Por favor, verifique!").arg(UsuarioBanco().trimmed()));
        Abort();
    }
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = RecarregaTituloReceber;
    F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(Q_Instrucao);
    ReavaliaTravasInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblCick()
{
    // An instruction without an observation opens no window.
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty() || campo(Q_Instrucao, "OBSERVACAO")->AsString().isEmpty())
        return;
    std::unique_ptr<TF_Titulo_Receber_Novo_Observacao_Instrucao> f(new TF_Titulo_Receber_Novo_Observacao_Instrucao(this, DS_Instrucao));
    // The global pointer is valid only while the window is open. It is cleared after ShowModal,
    // before the unique_ptr destroys the form at the end of the method.
    F_Titulo_Receber_Novo_Observacao_Instrucao = f.get();
    f->DBMemo1->setReadOnly(true);
    f->ShowModal();
    F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterInsert()
{
    TDataSet *q = Q_Instrucao;
    // The key is drawn from the sequence as soon as the row is created, so cancelling the insert
    // leaves a gap in the numbering.
    campo(q, "SEQUENCIAL_INSTRUCAO_RECEBER")->SetAsFloat(ProximoSequencial(QStringLiteral("novra_fin.sq_instrucao_titulo")));
    campo(q, "SEQUENCIAL_TITULO_RECEBER")->SetValue(campo(MainTable, "CHAVE")->Value());
    campo(q, "USUARIO")->SetAsInteger(CodigoUsuarioBanco());
    // The insert statement stores this as USUARIO_CRIACAO, while USUARIO above receives the user's
    // numeric code.
    campo(q, "USERNAME")->SetAsString(UsuarioBanco());
    // The server clock is read once, so both dates start equal. DATA may be changed later in the
    // editor; DATA_CRIACAO has no field there and is what the deletion order relies on.
    const QDateTime agora = DataHoraServidor();
    campo(q, "DATA")->SetValue(agora);
    campo(q, "DATA_CRIACAO")->SetValue(agora);
}

// Runs for new and changed rows alike. Each refusal ends in Abort, which stops the post and leaves
// the row open for correction.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforePost()
{
    TDataSet *q = Q_Instrucao;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao *d = F_Titulo_Receber_Novo_Detalhe_Instrucao;
    if (campo(q, "CODIGO_INSTRUCAO_COBRANCA")->IsNull()) {
        erro(QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! ."));
        // The row could be posted while the editor is hidden or the code is locked, and the focus
        // is moved only when the field can take it.
        if (d->isVisible() && d->DBEdit1->isEnabled())
            d->DBEdit1->setFocus();
        Abort();
    }
    // The permission is checked again here because the code may have reached the row without
    // passing through DBEdit1Exit. Hidden instructions are accepted, so that the observation of an
    // existing row can still be changed.
    const Instrucao i = leInstrucao(campo(q, "CODIGO_INSTRUCAO_COBRANCA")->Value(), false);
    if (i.permissao == 0) {
        informa(semPermissao(i.descricao));
        Abort();
    }
    // This also applies to stored rows, so even the observation of such an instruction cannot be
    // changed from this tab.
    if (i.campoModificacao == QLatin1String("I")) {
        MessageBox(QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa específico para "
                                  "inclusão de instruções -> \"Cadastro de Instruções\""),
                   QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // The grid's column is computed by the select, so it is refreshed by hand to show the new text
    // before the next read.
    campo(q, "OBSERVACAO_MOSTRAR")->SetAsString(campo(q, "OBSERVACAO")->AsString());
    // Nothing in this tab fills this field, so in practice the test stops changes to rows that
    // were created elsewhere.
    if (!campo(q, "ID_BOLETIM_OCORRENCIA_DEV")->IsNull()) {
        erro(kDevolucaoFinanceira);
        Abort();
    }
    // Stored rows are skipped because their complement is locked and is not written again.
    if (q->State() == TDataSetState::dsInsert && d->ComplementoEditavel()) {
        QString complemento = campo(q, "COMPLEMENTO")->AsString();
        // An untouched date mask leaves its separators in the text: "//" becomes empty and is
        // refused, while "05/03/2024" becomes "05032024" and passes. Without a mask a slash is
        // real text and is kept.
        if (!d->DBEdit2->inputMask().isEmpty())
            complemento.remove(QLatin1Char('/'));
        if (complemento.trimmed().isEmpty()) {
            erro(QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."));
            Abort();
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterPost()
{
    // The two currency labels are shown only when the title's index differs from the configured
    // national currency.
    const QVariant nacional = ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const bool estrangeira = numero(campo(MainTable, "CODIGO_INDICE")->Value()) != numero(nacional);
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
}

// Instructions that change the title are undone newest first; one made by a financial return
// is kept by that program.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforeDelete()
{
    TDataSet *q = Q_Instrucao;
    // Instructions that do not update the title may be deleted in any order, so the date
    // comparison is skipped for them.
    if (leInstrucao(campo(q, "CODIGO_INSTRUCAO_COBRANCA")->Value(), false).atualizaTitulo == 1) {
        // With updating instructions created at 10:00 and 11:00 and a plain one at 12:00, the
        // maximum is 11:00: the 11:00 row may go, the 10:00 row is refused, and the plain one
        // neither counts nor is tested. Once the 11:00 row is gone, the 10:00 row becomes
        // deletable.
        auto u = NovaConsulta(QStringLiteral("SELECT /*PRG #4050*/ MAX(I.DATA_CRIACAO) FROM NOVRA_FIN.INSTRUCAO_TITULO I\n"
                                             "  JOIN NOVRA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
                                             " WHERE I.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND NVL(C.ATUALIZA_TITULO, 0) = 1"));
        u->ParamByName(QStringLiteral("CHAVE"))->SetValue(campo(q, "SEQUENCIAL_TITULO_RECEBER")->Value());
        u->Open();
        if (u->Fields(0)->AsDateTime() != campo(q, "DATA_CRIACAO")->AsDateTime()) {
            erro(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de acordo "
                                "com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída."));
            Abort();
        }
    }
    if (!campo(q, "ID_BOLETIM_OCORRENCIA_DEV")->IsNull()) {
        erro(kDevolucaoFinanceira);
        Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll()
{
    TDataSet *q = Q_Instrucao;
    // Called after opening and after each move in the grid, so an empty or closed query must be
    // handled: the fields below are read only when there is a row.
    const bool comLinha = q->Active() && !q->IsEmpty();
    // An instruction that already belongs to a remittance or to a return can no longer be deleted.
    const bool exclui = comLinha && campo(q, "NUMERO_REMESSA")->IsNull() && campo(q, "SEQUENCIAL_RETORNO")->IsNull();
    // The button and the menu item are set together. The menu has no item for modifying, so only
    // the button is set for that below.
    b_del_instrucao->setEnabled(exclui);
    Exclui2->setEnabled(exclui);
    bool modifica = comLinha;
    // With the approval setting on, modification is blocked only when the instruction needs
    // approval and its situation is "A". Needing approval with another situation, or not needing
    // it, leaves the button enabled; with the setting off, having a row is enough.
    if (comLinha && ValorConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() != 0)
        modifica = !(campo(q, "NECESSITA_APROVACAO")->AsInteger() == 1 && campo(q, "SITUACAO_APROVACAO")->AsString() == QLatin1String("A"));
    b_mod_Instrucao->setEnabled(modifica);
}
