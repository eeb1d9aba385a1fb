/*
 * Lists the notes of emission form 4 that still wait for authorisation and sends the ticked ones
 * through the workspace. A send walks the query, writes the ticked ids to CLAUSULA_IN under keys 1
 * and 2, reopens the workspace's selection, has it resolved, then reruns the list and copies the
 * workspace's log. Key 2 is the shared state: it keeps sent notes on the list once they leave 'P'
 * or 'R' and feeds the counters, so it is emptied on creation, before the first opening.
 */
#include "edoc/U_eDocContingenciaEPEC.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "db/Database.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMap>
#include <QVBoxLayout>

namespace {

// The three QTD columns are scalar subqueries that repeat the same totals on each row, so
// whichever row is current can supply them. With three notes at 'P', of which two are sent and one
// becomes 'A', the list still has three rows: QTD_TOTAL is 3, QTD_AUTORIZADOS 1 and QTD_ERROS 2,
// because a note still waiting counts there even if it was not sent. SEL starts at 1 for 'P', 'D'
// and 'R', so the authorised note comes back unticked.
const char *const kNotas =
    "SELECT /*9038*/ CASE WHEN NF.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 END SEL, NVL(M.CODIGO, '55') MODELO, NF.ESPECIE, NF.SERIE,\n"
    "       NF.NUMERO_DOCUMENTO, NF.ID_NOTA_FISCAL, NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO) MODO,\n"
    "       NOVRA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO) SITUACAO_NOTA, NF.ID_ENTIDADE_DEST, NF.NOME_DEST, NF.DATA_EMISSAO,\n"
    "       NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL, NF.CATEGORIA,\n"
    "       NVL(NF.USUARIO_CRIACAO, ' ') || ' ' || NVL(TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS'), ' ') USUARIO_CRIACAO,\n"
    "       NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO, NF.PESO_BRUTO,\n"
    "       (SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL X WHERE X.FORMA_EMISSAO = 4 AND X.SITUACAO IN ('R', 'P')\n"
    "           AND (X.SITUACAO IN ('P', 'R') OR X.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2))) QTD_ERROS,\n"
    "       (SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL X WHERE X.FORMA_EMISSAO = 4 AND X.SITUACAO = 'A'\n"
    "           AND X.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2)) QTD_AUTORIZADOS,\n"
    "       (SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL X WHERE X.FORMA_EMISSAO = 4\n"
    "           AND (X.SITUACAO IN ('P', 'R') OR X.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2))) QTD_TOTAL\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
    " WHERE NF.FORMA_EMISSAO = 4\n"
    "   AND (NF.SITUACAO IN ('P', 'R') OR NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2))\n"
    " ORDER BY NF.NUMERO_DOCUMENTO";

}  // namespace

TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(QWidget *owner, TF_eDoc *workspace) : TF_DetailGrid5(owner), m_workspace(workspace)
{
    setObjectName(QStringLiteral("F_eDocContingenciaEPEC"));
    SetCaption(QStringLiteral("Documentos em Contingência EPEC não Autorizados"));
    B_Novo->hide();
    B_Grava->setText(QStringLiteral("&Transmitir"));
    B_Grava->setToolTip(QStringLiteral("Transmitir NFe"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    Q_Nota = new TQuery(this);
    Q_Nota->SetName(QStringLiteral("Q_Nota"));
    Q_Nota->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Nota->SQL.SetText(QString::fromLatin1(kNotas));
    Q_Nota->SetCachedUpdates(true);  // the tick column lives on the screen only
    Q_Nota->AfterOpen = [this](TDataSet *) { atualizaContadores(); };
    // Browsing the grid must not move the sent counter, hence the flag. During a send each scroll
    // adds one, and qMin holds the count at the total: with a total of 3, a fourth scroll still
    // shows 3 / 3.
    Q_Nota->AfterScroll = [this](TDataSet *) {
        if (!vEnviandoSefaz)
            return;
        const int total = Q_Nota->FieldByName(QStringLiteral("QTD_TOTAL"))->AsInteger();
        qtdEnvio = qMin(qtdEnvio + 1, total);
        lblTransmQTD->SetCaption(QStringLiteral("%1 / %2").arg(qtdEnvio).arg(total));
    };
    DS_Nota = new TDataSource(this);
    DS_Nota->SetDataSet(Q_Nota);

    auto *l = new QVBoxLayout(Panel_Client);
    auto *acoes = new QHBoxLayout;
    btnGrava = new TButton(Panel_Client, QStringLiteral("&Grava"));
    btnGrava->setToolTip(QStringLiteral("Gravar e fechar a tela"));
    b_Resolver = new TButton(Panel_Client, QStringLiteral("&Resolver"));
    b_Resolver->setObjectName(QStringLiteral("b_Resolver"));
    b_Resolver->setToolTip(QStringLiteral("Resolver NFe"));
    b_localiza = new TButton(Panel_Client, QStringLiteral("&Localiza"));
    b_localiza->setToolTip(QStringLiteral("Localizar NFe"));
    for (TButton *b : {btnGrava, b_Resolver, b_localiza})
        acoes->addWidget(b);
    acoes->addStretch(1);
    l->addLayout(acoes);
    cxGrid1 = new TcxGrid(Panel_Client);
    DBTVNota = cxGrid1->AddView();
    DBTVNota->SetDataSource(DS_Nota);
    TcxGridDBColumn &sel = DBTVNota->AddColumn(QStringLiteral("SEL"), QString(), 24);
    sel.CheckBox = true;
    const struct {
        const char *campo, *titulo;
    } colunas[] = {{"MODELO", "Mod."},           {"ESPECIE", "Esp."},        {"SERIE", "Serie "},          {"NUMERO_DOCUMENTO", "Documento"},
                   {"ID_NOTA_FISCAL", "Chave"},  {"MODO", "Modo "},          {"SITUACAO_NOTA", "Situação"}, {"ID_ENTIDADE_DEST", "Destinatário"},
                   {"NOME_DEST", "Razão Social"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_SAIDA_ENTRADA", "Saída/Entrada"},
                   {"VALOR_TOTAL", "Valor Total"}, {"CATEGORIA", "Categoria "}, {"USUARIO_CRIACAO", "Usuário Criação"},
                   {"CHAVE_ACESSO", "Chave de Acesso"}};
    // The titles carry accents and need fromUtf8; the field names are plain ASCII, for which
    // fromLatin1 is enough.
    for (const auto &c : colunas)
        DBTVNota->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), 90);
    DBTVNota->ColumnsChanged();
    DBTVNotaSEL = DBTVNota->ColumnIndex(QStringLiteral("SEL"));
    // Looked up by field name once the columns exist. MarcaNotas reads the note's key through this
    // index, so the column has to stay in the grid even if its position changes.
    DBTVNotaID_NOTA_FISCAL = DBTVNota->ColumnIndex(QStringLiteral("ID_NOTA_FISCAL"));
    l->addWidget(cxGrid1, 1);
    auto *selecao = new QHBoxLayout;
    b_SelecionarTodos = new TSpeedButton(Panel_Client, QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new TSpeedButton(Panel_Client, QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = new TSpeedButton(Panel_Client, QStringLiteral("Inverter Seleção"));
    btnExportaExcel = new TSpeedButton(Panel_Client, QStringLiteral("Exportar para Excel"));
    btnExportaExcel->hide();
    for (TSpeedButton *b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, btnExportaExcel})
        selecao->addWidget(b);
    selecao->addStretch(1);
    // The label pointer comes in by reference because the lambda creates the label and stores it
    // in the member. Until the three calls below have run those members point nowhere, so Q_Nota
    // must not be opened earlier in the constructor: its AfterOpen writes to them.
    auto contador = [this, selecao](const QString &rotulo, TLabel *&valor) {
        selecao->addWidget(new TLabel(Panel_Client, rotulo));
        valor = new TLabel(Panel_Client);
        selecao->addWidget(valor);
    };
    contador(QStringLiteral("Documentos Enviados:"), lblTransmQTD);
    contador(QStringLiteral("Autorizados:"), lblAutorizadosQTD);
    contador(QStringLiteral("Com Erro:"), lblErrosQTD);
    l->addLayout(selecao);
    auto *progresso = new QGroupBox(QStringLiteral("Progresso"), Panel_Client);
    auto *lp = new QVBoxLayout(progresso);
    RichProgresso = new TRichEdit(progresso);
    RichProgresso->setReadOnly(true);
    lp->addWidget(RichProgresso);
    l->addWidget(progresso);

    btnGrava->OnClick = [this](QObject *s) { B_GravaClick(s); };
    b_Resolver->OnClick = [this](QObject *s) { b_ResolverClick(s); };
    b_localiza->OnClick = [this](QObject *s) { b_localizaClick(s); };
    // The argument is the mode of MarcaNotas: 1 ticks, 0 unticks, 2 inverts.
    b_SelecionarTodos->OnClick = [this](QObject *) { MarcaNotas(1); };
    b_DesmarcarTodos->OnClick = [this](QObject *) { MarcaNotas(0); };
    b_InverterSelecao->OnClick = [this](QObject *) { MarcaNotas(2); };
    btnExportaExcel->OnClick = [this](QObject *) {
        if (Q_Nota->Active() && !Q_Nota->IsEmpty())
            ExportaGridExcel(cxGrid1);
    };
    resize(900, 560);
}

void TF_eDocContingenciaEPEC::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    vEnviandoSefaz = false;
    qtdEnvio = 0;
    // Starts the dialog with no sent notes, so an authorised note from an earlier use does not
    // show up again. It has to precede the opening in FormShow, since the query reads key 2.
    LimpaClausulaIn(2);
}

void TF_eDocContingenciaEPEC::FormShow()
{
    TF_DetailGrid5::FormShow();
    b_localizaClick(nullptr);
}

// Runs after each opening of the query. An empty result has no row to carry the totals, so zeros
// are shown without reading the fields.
void TF_eDocContingenciaEPEC::atualizaContadores()
{
    const bool vazio = Q_Nota->IsEmpty();
    const int total = vazio ? 0 : Q_Nota->FieldByName(QStringLiteral("QTD_TOTAL"))->AsInteger();
    lblTransmQTD->SetCaption(QStringLiteral("%1 / %2").arg(qtdEnvio).arg(total));
    lblAutorizadosQTD->SetCaption(QString::number(vazio ? 0 : Q_Nota->FieldByName(QStringLiteral("QTD_AUTORIZADOS"))->AsInteger()));
    lblErrosQTD->SetCaption(QString::number(vazio ? 0 : Q_Nota->FieldByName(QStringLiteral("QTD_ERROS"))->AsInteger()));
}

// Rereads the list from the database. SEL is calculated by the SELECT, so ticks changed on the
// screen are lost here: a note at 'P' that the user had unticked returns ticked.
void TF_eDocContingenciaEPEC::b_localizaClick(QObject *)
{
    Q_Nota->Close();
    Q_Nota->Open();
}

// Sends the notes with their electronic data as it stands; the resolve button takes the same path
// but rebuilds each ticked note first.
void TF_eDocContingenciaEPEC::B_GravaClick(QObject *) { EnviaNotas(false); }

void TF_eDocContingenciaEPEC::b_ResolverClick(QObject *) { EnviaNotas(true); }

// Applies the mode to the rows held by the grid view, not straight to the dataset. The keys are
// collected before any edit because Locate moves the dataset's cursor, which would disturb a walk
// over the view in progress.
void TF_eDocContingenciaEPEC::MarcaNotas(int modo)
{
    if (!Q_Nota->Active())
        Q_Nota->Open();
    QStringList chaves;
    for (int r = 0; r < DBTVNota->ViewRowCount(); ++r)
        chaves << DBTVNota->ViewCellValue(r, DBTVNotaID_NOTA_FISCAL).toString();
    TField *sel = Q_Nota->FieldByName(QStringLiteral("SEL"));
    for (const QString &k : chaves) {
        // A key no longer found in the dataset is skipped, so Edit never falls on whatever row
        // happened to be current.
        if (!Q_Nota->Locate(QStringLiteral("ID_NOTA_FISCAL"), k))
            continue;
        Q_Nota->Edit();
        // Mode 2 turns 1 into 0 and anything else into 1; modes 0 and 1 are themselves the value
        // to write.
        sel->SetAsInteger(modo == 2 ? (sel->AsInteger() == 1 ? 0 : 1) : modo);
        Q_Nota->Post();
    }
}

// Also switches the counting in AfterScroll, through vEnviandoSefaz, which is the opposite of the
// argument. The grid becomes read only so that its ticks cannot be edited while EnviaNotas walks
// them.
void TF_eDocContingenciaEPEC::HabilitaAcoes(bool habilita)
{
    btnGrava->setEnabled(habilita);
    B_Grava->setEnabled(habilita);
    b_Resolver->setEnabled(habilita);
    DBTVNota->ReadOnly = !habilita;
    vEnviandoSefaz = !habilita;
}

// Colour and weight are set before the line is added, so that they apply to it. Black is plain and
// any other colour is bold: the waiting notice is bold red, the closing line plain black.
void TF_eDocContingenciaEPEC::ExibeLog(const QString &texto, const QColor &cor)
{
    RichProgresso->SetSelColor(cor);
    RichProgresso->SetSelBold(cor != QColor(0, 0, 0));
    RichProgresso->AddLine(texto);
}

// Replaces this dialog's log with the workspace's. The text goes in as one block with a single
// colour and weight, those of the workspace's current selection, so colours that varied from line
// to line are not carried over.
void TF_eDocContingenciaEPEC::CopiaLogWorkspace()
{
    RichProgresso->Clear();
    RichProgresso->SetSelColor(m_workspace->RichProgresso->SelColor());
    RichProgresso->SetSelBold(m_workspace->RichProgresso->SelBold());
    RichProgresso->AddLine(m_workspace->RichProgresso->Lines().join(QLatin1Char('\n')));
    RichProgresso->setFocus();
}

void TF_eDocContingenciaEPEC::RegeraNFe(double id_nota_fiscal)
{
    // The note's electronic data is rebuilt from its origin, header and items, in one commit.
    auto exec = [this](const QString &sql, const QList<QPair<QString, QVariant>> &parametros) {
        // Each statement gets a query of its own, which lets the item loop below call this while
        // its own cursor is still open.
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(sql);
        for (const auto &p : parametros)
            q.ParamByName(p.first)->SetValue(p.second);
        q.ExecSQL();
    };
    TQuery nota(this);
    nota.SetDatabaseName(QStringLiteral("Data_Base"));
    nota.SQL.SetText(QStringLiteral("SELECT SEQUENCIAL_NOTA, ORIGEM FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"));
    nota.ParamByName(QStringLiteral("id"))->SetValue(id_nota_fiscal);
    nota.Open();
    // An id with no note ends here, before a transaction is opened or anything is changed.
    if (nota.IsEmpty())
        return;
    const QVariant sequencial = nota.Fields(0)->Value();
    const QString origem = nota.Fields(1)->AsString();
    // Where the items are read from depends on the note's origin. An origin other than these two
    // gets its header rebuilt and no item calls.
    static const QMap<QString, QString> itens = {
        {QStringLiteral("F"), QStringLiteral("SELECT ID_ITEM_SAIDA_PRODUTO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :s")},
        {QStringLiteral("ES"), QStringLiteral("SELECT SEQUENCIAL_ITEM_ENTRADA FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s")}};
    // One note is one unit: a failing item leaves the note as it was, the notes before it stay committed.
    TDatabase *db = DataModule_Library ? DataModule_Library->Database1 : nullptr;
    // The transaction is opened here only if the connection is known and has none in progress; the
    // same flag later decides who commits and whether there is anything to roll back.
    const bool proprio = db && !db->InTransaction();
    try {
        if (proprio)
            db->StartTransaction();
        exec(QStringLiteral("BEGIN novra.pkg_rpl.enable_replication_mode; END;"), {});
        exec(QStringLiteral("BEGIN novra_nfe.pkg_nota_fiscal.gerar_nfe(:s, :o, 1); END;"), {{QStringLiteral("s"), sequencial}, {QStringLiteral("o"), origem}});
        if (itens.contains(origem)) {
            TQuery q(this);
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL.SetText(itens.value(origem));
            q.ParamByName(QStringLiteral("s"))->SetValue(sequencial);
            q.Open();
            for (; !q.Eof(); q.Next())
                exec(QStringLiteral("BEGIN novra_nfe.pkg_item_nota.gerar_item_nfe(:i, :o, 1); END;"),
                     {{QStringLiteral("i"), q.Fields(0)->Value()}, {QStringLiteral("o"), origem}});
        }
        if (proprio)
            db->Commit();
        else
            exec(QStringLiteral("BEGIN COMMIT; END;"), {});
    } catch (const std::exception &e) {
        // The message is kept before the cleanup, and errors from the cleanup are swallowed, so
        // the caller receives the failure that started it all and not a later one.
        const QString mensagem = QString::fromUtf8(e.what());
        try {
            if (proprio && db->InTransaction())
                db->Rollback();
            exec(QStringLiteral("BEGIN novra.pkg_rpl.disable_replication_mode; END;"), {});
        } catch (...) {
        }
        throw Exception(mensagem);
    }
}

// Shared by both send buttons. The order matters: keys first, then the workspace's selection, then
// the resolve, and last the refresh that shows the new situations.
void TF_eDocContingenciaEPEC::EnviaNotas(bool regenera)
{
    HabilitaAcoes(false);
    // The destructor gives the buttons back on each way out, including an exception from RegeraNFe
    // or from the workspace; otherwise the dialog would stay locked with vEnviandoSefaz on.
    struct Restaura {
        TF_eDocContingenciaEPEC *f;
        ~Restaura()
        {
            f->HabilitaAcoes(true);
            f->RichProgresso->setFocus();
        }
    } restaura{this};
    if (!Q_Nota->Active())
        Q_Nota->Open();
    // Key 2 is left alone on purpose: it gathers the notes of all sends made since the dialog was
    // created, and clearing it would drop the authorised ones from the list.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    for (Q_Nota->First(); !Q_Nota->Eof(); Q_Nota->Next()) {
        if (Q_Nota->FieldByName(QStringLiteral("SEL"))->AsInteger() != 1)
            continue;
        const double id = Q_Nota->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        // Rebuilding comes before the keys are written. If it throws, this note enters neither key
        // and the run stops before the workspace is called, while ticked notes already rebuilt
        // keep their new data.
        if (regenera)
            RegeraNFe(id);
        InsereClausulaIn(1, id);
        // Sending a note again repeats its id here, but the list tests the key with IN, so the
        // note does not appear twice.
        InsereClausulaIn(2, id);
    }
    // The walk above scrolled the dataset and moved the counter with it, so it starts again from
    // zero.
    qtdEnvio = 0;
    RichProgresso->Clear();
    ExibeLog(QStringLiteral("Aguarde o processamento em vermelho"), QColor(255, 0, 0));
    // Closed and opened again after the keys are written, since a selection left open would still
    // hold its earlier rows.
    m_workspace->Q_NFeSelecionada->Close();
    m_workspace->Q_NFeSelecionada->Open();
    // Only the ticked notes are resolved: the workspace walks its selection, not the whole list.
    m_workspace->resolverNFeFacade(m_workspace->Q_NFeSelecionada);
    // Taken before the refresh, whose AfterOpen prints it, and zero if the resolve left the
    // selection closed.
    qtdEnvio = m_workspace->Q_NFeSelecionada->Active() ? m_workspace->Q_NFeSelecionada->RecordCount() : 0;
    b_localizaClick(nullptr);
    // The copy clears the log, taking the waiting notice with it, so the closing line can only be
    // added afterwards.
    CopiaLogWorkspace();
    ExibeLog(QStringLiteral("Processo Concluído"), QColor(0, 0, 0));
}

// The alert panel's button: the list opens only in the normal mode.
void TF_eDoc::btnContingenciaClick(QObject *)
{
    // The comparison ignores case. In any other mode the user is warned and the list is not even
    // created.
    if (formaEmissaoNFe().descricao.toUpper() != QLatin1String("NORMAL")) {
        MessageBox(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique"), Caption(),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    auto *lista = CreateForm<TF_eDocContingenciaEPEC>(this, this);
    try {
        lista->ShowModal();
    } catch (...) {
        // The form is deleted on both paths, here before the exception goes on to the caller.
        delete lista;
        throw;
    }
    delete lista;
}
