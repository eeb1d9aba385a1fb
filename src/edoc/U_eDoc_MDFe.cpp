// The MDF-e tab: opening on the manifests handed over by billing (NOVRA.CLAUSULA_IN key 16) or
// on those of a load list or trip, the selection, and the XML export, e-mail, observations and
// PDF preview of the ticked manifests.
#include "edoc/U_eDoc.h"
#include "net/Download.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QFile>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using edoc_sql::abre;

// Colour of the log line for an e-mail that was sent; failures are logged in red.
const QColor kVerde(0, 128, 0);

// The columns of the tab's list and of the selection; `sel` the tick every row starts with.
QString colunasMDFe(int sel)
{
    // The text ends after the joins so that each caller can append its own WHERE and ORDER BY. arg
    // is applied here, before that, so a %1 in an appended condition belongs to the caller.
    // Sharing the columns gives the list and the selection the same field names.
    return QStringLiteral(
               "SELECT /*PRG#4224*/ %1 SEL, 'MDF' ESPECIE, M.ID_MDFE, M.CODIGO_EMPRESA, M.MODELO_CODIGO_DOCUMENTO MODELO, M.SERIE, M.NUMERO_MDFE,\n"
               "       M.SITUACAO_MDFE, M.FORMA_EMISSAO, M.TIPO_EMITENTE, M.EMITENTE_ID_ENTIDADE, EN.NOME EMITENTE, M.EMITENTE_CNPJ,\n"
               "       M.VEICULO1_PLACA, M.VEICULO2_PLACA, M.VEICULO3_PLACA, M.VEICULO4_PLACA, M.DATA_EMISSAO, M.TOTAL_VALOR_MERCADORIA_TRANSP,\n"
               "       M.TOTAL_PESO_BRUTO_CARGA, M.CHAVE_ACESSO, M.SEQUENCIAL_ROMANEIO, M.ID_CTE_VIAGEM, M.USUARIO_CRIACAO, M.DATA_CRIACAO,\n"
               "       M.USUARIO_CANCELAMENTO, M.DATA_CANCELAMENTO, M.DATA_AUTORIZACAO, M.USUARIO_TRANSMISSAO, M.SITUACAO_FECHAMENTO,\n"
               "       SUBSTR(NOVRA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO,\n"
               "       SUBSTR(NOVRA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO,\n"
               "       SUBSTR(NOVRA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(M.TIPO_EMITENTE), 1, 100) DESCRICAO_TIPO_EMITENTE,\n"
               "       M.TOTAL_QUANTIDADE_CTE + M.TOTAL_QUANTIDADE_CT + M.TOTAL_QUANTIDADE_NFE + M.TOTAL_QUANTIDADE_NF TOTAL_QUANTIDADE_DOC,\n"
               "       M.NUMERO_PROTOCOLO,\n"
               "       CASE WHEN M.DATA_AUTORIZACAO IS NOT NULL\n"
               "            THEN TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(M.DATA_AUTORIZACAO, 'HH24:MI:SS') END DATA_HORA_EVENTO\n"
               "  FROM NOVRA_FIS.V_MDFE M\n"
               "  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = M.EMITENTE_ID_ENTIDADE\n")
        .arg(sel);
}

QString mdfeEntregues()
{
    // Rows start ticked, as these manifests were handed over to be dealt with. Only those with
    // closing situation F are listed.
    return colunasMDFe(1) + QStringLiteral(" WHERE M.ID_MDFE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 16)\n"
                                           "   AND M.SITUACAO_FECHAMENTO = 'F'\n"
                                           " ORDER BY M.NUMERO_MDFE");
}

// The load list counts through its master load list when it has one.
const char *const kRomaneioMestre =
    "(SELECT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) FROM NOVRA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

QString mdfeRomaneioViagem()
{
    // Rows start unticked here. The two conditions are joined by OR, so a caller with only a load
    // list or only a trip passes 0 for the other. The final arg binds to this literal alone and
    // puts the master load list subquery in its %1.
    return colunasMDFe(0) + QStringLiteral(" WHERE (M.SEQUENCIAL_ROMANEIO = %1 OR M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM)\n"
                                           "   AND M.SITUACAO_FECHAMENTO = 'F'\n"
                                           " ORDER BY M.NUMERO_MDFE")
                                .arg(QString::fromLatin1(kRomaneioMestre));
}

bool autorizadoOuCancelado(TQuery *q)
{
    // The shared test for XML export and e-mail: A and C pass, any other situation is refused.
    const QString s = q->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
    return s == QLatin1String("A") || s == QLatin1String("C");
}

// The numbers of the selection's rows that fail, from its current row, and how many rows there were.
QStringList recusados(TQuery *selecao, int &linhas, const std::function<bool(TQuery *)> &passa)
{
    QStringList numeros;
    linhas = 0;
    // The walk begins at the current row and leaves the query at its end, so callers must go back
    // with First before reading the selection again. linhas is needed because an empty result
    // means either that every row passed or that there was no row.
    for (; !selecao->Eof(); selecao->Next()) {
        ++linhas;
        if (!passa(selecao))
            numeros << selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
    }
    return numeros;
}

}  // namespace

// Meant to run once, after the handlers of Q_Romaneio and of the shared buttons are set: it keeps
// the handlers it finds and wraps them, so one assigned later would replace the MDF-e branch and a
// second run would wrap the wrappers.
void TF_eDoc::criaAbaMDFe()
{
    Q_MDFe->SQL.SetText(mdfeEntregues());
    Q_MDFe->SetCachedUpdates(true);  // the tick column lives on the screen only
    Q_MDFe->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    Q_MDFe->AfterOpen = [this](TDataSet *ds) { Q_MDFeAfterOpen(ds); };
    auto consulta = [this](const char *nome, const QString &sql) {
        auto *q = new TQuery(this);
        q->SetName(QString::fromLatin1(nome));
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(sql);
        return q;
    };
    // Key 1 holds the ids that selecionarMDFe writes from the ticks. The row order by number is
    // also the order of the numbers in the messages and of the pages in the merged PDF.
    Q_MDFeSelecionado = consulta("Q_MDFeSelecionado", colunasMDFe(1) + QStringLiteral(" WHERE M.ID_MDFE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                                                                       " ORDER BY M.NUMERO_MDFE"));
    // Gathers the addresses of type FA from four sources: the recipients of the manifest's CT-e,
    // those of its invoices, those of documents that are neither, and the manifest's own issuer.
    // UNION and DISTINCT make an address shared by several of them get a single e-mail. The
    // parameter appears four times under one name, so it is set once.
    Q_MDFeEmail = consulta("Q_MDFeEmail",
                           QStringLiteral("SELECT /*PRG#4224*/ DISTINCT EE.EMAIL\n"
                                          "  FROM NOVRA_VEN.ENTIDADE_EMAIL EE\n"
                                          " WHERE EE.TIPO_MAIL = 'FA'\n"
                                          "   AND EE.ID_ENTIDADE IN (\n"
                                          "       SELECT C.DESTINATARIO_ID_ENTIDADE FROM NOVRA_FIS.MDFE_DOCUMENTO D\n"
                                          "         JOIN NOVRA_FIS.CTE C ON C.ID_CTE = D.ID_CTE WHERE D.ID_MDFE = :ID_MDFE\n"
                                          "       UNION SELECT N.ID_ENTIDADE_DEST FROM NOVRA_FIS.MDFE_DOCUMENTO D\n"
                                          "         JOIN NOVRA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL WHERE D.ID_MDFE = :ID_MDFE\n"
                                          "       UNION SELECT D.DESTINATARIO_ID_ENTIDADE FROM NOVRA_FIS.MDFE_DOCUMENTO D\n"
                                          "        WHERE D.ID_MDFE = :ID_MDFE AND D.ID_CTE IS NULL AND D.ID_NOTA_FISCAL IS NULL\n"
                                          "       UNION SELECT M.ID_ENTIDADE_EMITENTE FROM NOVRA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE)\n"
                                          " ORDER BY EE.EMAIL"));
    // Serves only to learn whether any manifest exists for the load list or trip; its ids are not
    // read.
    Q_VerificaFatVia_MDFe = consulta("Q_VerificaFatVia_MDFe", QStringLiteral("SELECT /*PRG#4204*/ M.ID_MDFE FROM NOVRA_FIS.MDFE M WHERE M.SEQUENCIAL_ROMANEIO = %1\n"
                                                                             "UNION\n"
                                                                             "SELECT M.ID_MDFE FROM NOVRA_FIS.MDFE M WHERE M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM")
                                                                  .arg(QString::fromLatin1(kRomaneioMestre)));
    DS_MDFe = new TDataSource(this);
    DS_MDFe->SetDataSet(Q_MDFe);
    auto *l = new QVBoxLayout(TabSheetMDFe);
    cxGridMDFe = new TcxGrid(TabSheetMDFe);
    cxGridMDFe->setObjectName(QStringLiteral("cxGridMDFe"));
    cxGridDBTVMDFe = cxGridMDFe->AddView();
    cxGridDBTVMDFe->setObjectName(QStringLiteral("cxGridDBTVMDFe"));
    cxGridDBTVMDFe->SetDataSource(DS_MDFe);
    cxGridDBTVMDFe->AddColumn(QStringLiteral("SEL"), QString(), 24).CheckBox = true;
    // ID_MDFE is hidden from the user but has to stay among the columns, because selecionarMDFe
    // reads the id of each ticked row from the view.
    const struct {
        const char *campo, *titulo;
        int largura;
        bool visivel;
    } colunas[] = {{"MODELO", "Mod", 40, true},
                   {"ESPECIE", "Esp", 40, true},
                   {"SERIE", "Série", 40, true},
                   {"NUMERO_MDFE", "Documento", 80, true},
                   {"ID_MDFE", "MDFe", 60, false},
                   {"DESCRICAO_SITUACAO", "Situação", 120, true},
                   {"MODO", "Modo", 90, true},
                   {"DESCRICAO_TIPO_EMITENTE", "Tipo MDFe", 160, true},
                   {"EMITENTE_ID_ENTIDADE", "Emitente", 60, false},
                   {"EMITENTE", "Emitente", 200, true},
                   {"VEICULO1_PLACA", "Placa", 70, true},
                   {"DATA_EMISSAO", "Emissão", 80, true},
                   {"TOTAL_VALOR_MERCADORIA_TRANSP", "Valor Carga", 90, true},
                   {"USUARIO_CRIACAO", "Usuário Criação", 100, true},
                   {"TOTAL_QUANTIDADE_DOC", "Qtd Doc.", 60, true},
                   {"USUARIO_CANCELAMENTO", "Usuário Cancelamento", 100, true},
                   {"DATA_CANCELAMENTO", "Data Cancelamento", 90, true},
                   {"CHAVE_ACESSO", "Chave Acesso", 300, true}};
    // Field names are plain ASCII, while the titles have accents and must be read as UTF-8.
    for (const auto &c : colunas)
        cxGridDBTVMDFe->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura).Visible = c.visivel;
    cxGridDBTVMDFe->ColumnsChanged();
    l->addWidget(cxGridMDFe, 1);
    auto *b = new QHBoxLayout;
    btnObservacaoMDFe = new TButton(TabSheetMDFe, QStringLiteral("Observações"));
    btnObservacaoMDFe->setObjectName(QStringLiteral("btnObservacaoMDFe"));
    btnObservacaoMDFe->OnClick = [this](QObject *s) { btnObservacaoMDFeClick(s); };
    b->addWidget(btnObservacaoMDFe);
    b->addStretch(1);
    l->addLayout(b);
    LblDanfeDacte = new TLabel(pnlBotoes);
    LblDanfeDacte->setObjectName(QStringLiteral("LblDanfeDacte"));
    LblDanfeDacte->hide();
    Q_Viagem->AfterScroll = [this](TDataSet *ds) { Q_ViagemAfterScroll(ds); };
    // The load list's manifests follow the load-list list, whatever else its scrolling does.
    const TDataSetNotifyEvent rolagemRomaneio = Q_Romaneio->AfterScroll;
    // The handler found here was copied into the closure and still runs first, so whatever it does
    // on scrolling is done before the manifests are looked up.
    Q_Romaneio->AfterScroll = [this, rolagemRomaneio](TDataSet *ds) {
        if (rolagemRomaneio)
            rolagemRomaneio(ds);
        if (!ds->Active() || ds->IsEmpty())
            return;
        const int romaneio = ds->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger();
        // A scroll event that stays on the same load list runs no query again.
        if (romaneio == v_romaneio_mdfe_verificado)
            return;
        // Noted before the lookup, so a load list without manifests is not queried at each
        // repeated event either.
        v_romaneio_mdfe_verificado = romaneio;
        verificaMDFeRomaneioViagem(romaneio, 0);
    };
    // The commands of the shared buttons take the MDF-e branch while the tab is active.
    auto ramo = [this](TButton *botao, const std::function<void()> &mdfe) {
        // The earlier handler has to be copied before OnClick is overwritten. Which branch runs is
        // decided at each click, so the buttons follow the active tab.
        const TNotifyEvent outro = botao->OnClick;
        botao->OnClick = [this, outro, mdfe](QObject *s) {
            if (abaMDFeAtiva())
                mdfe();
            else if (outro)
                outro(s);
        };
    };
    ramo(btnPreview, [this] { previewMDFe(); });
    // An empty folder makes the export ask the user for one.
    ramo(btnExportaXml, [this] { exportarXMLSelecaoMDFe(QString()); });
    ramo(btnReenviaEmail, [this] {
        TQuery *selecao = selecionarMDFe();
        // A refused selection throws EAbort here, so no e-mail goes out when even one ticked
        // manifest is not allowed.
        verificaSelecaoReenviarEmailMDFe(selecao);
        gerenciaReenvioEmailsMDFe(selecao);
    });
    ligaComandosMDFe();
}

// --- Opening ----------------------------------------------------------------------------------

void TF_eDoc::Q_MDFeAfterOpen(TDataSet *dataSet)
{
    // Runs at each opening, as Q_MDFe is closed and reopened with different texts; a field missing
    // from the result is passed over.
    if (TField *f = dataSet->FindField(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")))
        f->DisplayFormat = QStringLiteral("#,0.00");
    if (TField *f = dataSet->FindField(QStringLiteral("TOTAL_QUANTIDADE_DOC")))
        f->DisplayFormat = QStringLiteral("#,0");
}

void TF_eDoc::carregarModosMDFe()
{
    // Emptying and refilling the combo changes its current index; with the signals blocked, no
    // handler takes that for a choice by the user.
    QSignalBlocker bloqueio(comboModo);
    comboModo->clear();
    comboModo->addItem(QStringLiteral("Normal"));
    comboModo->addItem(QStringLiteral("Contingência"));
}

void TF_eDoc::gerenciarMDFe()
{
    // The other document tabs are hidden first, leaving this dialog with manifests only.
    for (TTabSheet *t : {TabSheetNFe, TabSheetCTe, TabSheetNFSe, TabSheetRomaneio, TabSheetOrdemCompra, TabSheetViagem})
        t->SetTabVisible(false);
    TabSheetMDFe->SetTabVisible(true);
    PageControl1->SetActivePage(TabSheetMDFe);
    pnlSelecao->show();
    for (QWidget *w : {static_cast<QWidget *>(btnEncerra), static_cast<QWidget *>(btnPreview), static_cast<QWidget *>(btnExportaXml)})
        w->show();
    for (QWidget *w : {btnComprovantes, btnInutiliza, btnDocumentos, btnTermoCompromisso, btnCertificados})
        w->hide();
    LblDanfeDacte->SetCaption(QStringLiteral("DAMDFE"));
    Q_MDFe->Close();
    // Set again because habilitaEdocViagem puts the load list and trip statement into this same
    // query.
    Q_MDFe->SQL.SetText(mdfeEntregues());
    Q_MDFe->Open();
    // With nothing handed over, the user gets a warning and the window is never shown.
    if (Q_MDFe->IsEmpty()) {
        MessageBox(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The manager is set up with the issuer of the first row, so the query must be open and not
    // empty by now.
    configurarManager(Q_MDFe->FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value());
    VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    carregarMotivosContingencia();
    carregarModosMDFe();
    // Comes last because it blocks until the window is closed; everything the user sees has to be
    // loaded before.
    ShowModal();
}

// --- Selection --------------------------------------------------------------------------------

TQuery *TF_eDoc::selecionarMDFe()
{
    // Ids left from an earlier selection would otherwise be selected together with the new ones.
    LimpaClausulaIn(1);
    const int sel = cxGridDBTVMDFe->ColumnIndex(QStringLiteral("SEL"));
    const int id = cxGridDBTVMDFe->ColumnIndex(QStringLiteral("ID_MDFE"));
    // Reads the ticks from the grid's view rather than from Q_MDFe, so the dataset's current row
    // does not move.
    for (int r = 0; r < cxGridDBTVMDFe->ViewRowCount(); ++r)
        if (cxGridDBTVMDFe->ViewCellValue(r, sel).toString() == QLatin1String("1"))
            InsereClausulaIn(1, cxGridDBTVMDFe->ViewCellValue(r, id).toString().toDouble());
    // The ids are read by a subquery when the query opens, so it must be reopened after the
    // inserts. The same query object is returned each time: a later call replaces the rows an
    // earlier caller was holding.
    Q_MDFeSelecionado->Close();
    Q_MDFeSelecionado->Open();
    Q_MDFeSelecionado->First();
    return Q_MDFeSelecionado;
}

void TF_eDoc::marcarTodosMDFe(int valor)
{
    // Reopening drops the ticks made so far and brings the rows back with the statement's own
    // value; valor is then set on the rows whose numbers are taken from the view.
    Q_MDFe->Close();
    Q_MDFe->Open();
    marcaLinhas(Q_MDFe, QStringLiteral("NUMERO_MDFE"), chavesDaVisao(cxGridDBTVMDFe, cxGridDBTVMDFe->ColumnIndex(QStringLiteral("NUMERO_MDFE"))),
                [valor](int) { return valor; });
}

void TF_eDoc::inverterSelecaoMDFe()
{
    // Not reopened, unlike marcarTodosMDFe, because the current ticks are what gets inverted. A 1
    // becomes 0 and any other value becomes 1.
    marcaLinhas(Q_MDFe, QStringLiteral("NUMERO_MDFE"), chavesDaVisao(cxGridDBTVMDFe, cxGridDBTVMDFe->ColumnIndex(QStringLiteral("NUMERO_MDFE"))),
                [](int atual) { return atual == 1 ? 0 : 1; });
}

// --- XML export -------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoExportaXMLMDFe(TQuery *selecao)
{
    int linhas = 0;
    // Expects the query on its first row, as selecionarMDFe leaves it. One refused manifest stops
    // the whole export, and the message lists all the refused numbers.
    const QStringList numeros = recusados(selecao, linhas, autorizadoOuCancelado);
    if (!numeros.isEmpty()) {
        MessageBox(QStringLiteral("O(s) MDFe(s) ") + numeros.join(QLatin1Char(',')) +
                       QStringLiteral(" selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou Cancelados! "),
                   Caption(), MB_OK | MB_ICONWARNING);
        // The user has already been told why; EAbort only ends the command, and the handlers below
        // rethrow it without a second message.
        throw EAbort();
    }
    // No refusals and no rows means that nothing was ticked.
    if (linhas == 0) {
        MessageBox(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
}

void TF_eDoc::exportarXMLMDFe(const QString &chave, const QString &pasta)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"), clr::clBlack);
        const QString xml = managerGet(QStringLiteral("mdfe/xml?ChaveNota=") + CodificaURL(chave));
        // Checked before the file is opened, so an answer refused here leaves no file behind.
        validaException(xml);
        // The file keeps the text as the service sent it (UTF-8), the key only digits.
        QString nome = chave;
        // What remains is letters and digits, so the key cannot bring a path separator into the
        // file name.
        nome.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        QFile f(QDir(pasta).filePath(nome + QStringLiteral(".xml")));
        // A file from an earlier export of the same manifest is overwritten. The file is closed
        // when f goes out of scope.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml.toUtf8()) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + f.fileName());
    } catch (const EAbort &) {
        // This clause must come before the general one, which would show an error box for a
        // command that was merely cancelled.
        throw;
    } catch (const std::exception &e) {
        const QString texto = QString::fromUtf8(e.what());
        MessageBox(QStringLiteral("Problemas ao exportar XML!\r") + texto, Caption(), MB_OK | MB_ICONERROR);
        // The buttons are enabled again before the throw, as nothing after it in this method runs.
        habilitarBotoes(true, false);
        // Thrown again so that the loop in exportarXMLSelecaoMDFe stops: files already written
        // stay, and the manifests after this one are not exported.
        throw Exception(texto);
    }
}

void TF_eDoc::exportarXMLSelecaoMDFe(const QString &pastaDada)
{
    TQuery *selecao = selecionarMDFe();
    verificaSelecaoExportaXMLMDFe(selecao);
    // The folder is asked for once the selection may be exported.
    const QString pasta = pastaDada.isEmpty() ? SelectFolderDialog(QStringLiteral("Exporta XML")) : pastaDada;
    // Cancelling the folder dialog gives an empty path and ends the export quietly.
    if (pasta.isEmpty())
        return;
    // The check above left the query at its end; without First the loop would export nothing.
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        exportarXMLMDFe(selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), pasta);
}

// --- E-mail -----------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoReenviarEmailMDFe(TQuery *selecao)
{
    int linhas = 0;
    // The same rule as for the export: only situations A and C pass, and a single refusal stops
    // the sending for all.
    const QStringList numeros = recusados(selecao, linhas, autorizadoOuCancelado);
    if (!numeros.isEmpty()) {
        MessageBox(QStringLiteral("Para a(s) mdfe(s) ") + numeros.join(QLatin1Char(',')) +
                       QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes Autorizadas ou Canceladas! "),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (linhas == 0) {
        MessageBox(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
}

void TF_eDoc::gerenciaReenvioEmailsMDFe(TQuery *selecao)
{
    // First is needed as the check has walked to the end. A manifest that fails is logged inside
    // enviarEmailMDFe and the loop goes on, whereas an export stops at its first failure.
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        enviarEmailMDFe(selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(),
                        selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString());
}

void TF_eDoc::enviarEmailMDFe(const QString &chave, double id_mdfe, const QString &numero)
{
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), clr::clBlack);
        exibirLog(QStringLiteral("Carregando parâmetros..."), clr::clBlack);
        // A parameter only takes effect at the next opening, so the result of the previous
        // manifest is closed first.
        Q_MDFeEmail->Close();
        Q_MDFeEmail->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
        Q_MDFeEmail->Open();
        // One request per address. With no address found the loop does not run, and nothing
        // follows the two log lines above.
        for (Q_MDFeEmail->First(); !Q_MDFeEmail->Eof(); Q_MDFeEmail->Next()) {
            const QString email = Q_MDFeEmail->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed();
            const QStringList campos = {QStringLiteral("EmailDestinatario=") + email, QStringLiteral("ChaveNota=") + chave,
                                        QStringLiteral("Assunto=Envio de Manifesto Eletrônico de Documentos Fiscais"),
                                        QStringLiteral("Texto=Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais"),
                                        QStringLiteral("AnexaPDF=1")};
            // The fields are joined as Name=value lines, each ended by CR LF including the last,
            // and then encoded as a single body.
            const QString corpo = CodificaURL(campos.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            exibirLog(QStringLiteral("Enviando email..."), clr::clBlack);
            const QString resposta = managerPost(QStringLiteral("mdfe/email"), {corpo});
            exibirLog(QStringLiteral("Recuperando retorno..."), clr::clBlack);
            // An error raised here leaves the loop, so the remaining addresses of this manifest
            // are not tried.
            validaException(resposta);
            QString texto = resposta;
            // Drops the success mark from the text shown: for manifest 15, an answer "OK,enviado"
            // is logged as "enviado! MDFe: 15 ! Destinatário :" and the address.
            texto.remove(QStringLiteral("OK,"));
            exibirLog(texto + QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + email, kVerde);
        }
        Q_MDFeEmail->Close();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        Q_MDFeEmail->Close();
        habilitarBotoes(true, false);
        // Failures go to the log without a message box and are not thrown on, which is what lets
        // the next manifest be sent.
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

// --- Observations -----------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoObservacaoMDFe(TQuery *selecao)
{
    int linhas = 0;
    selecao->First();
    // Only situation D, a manifest still being typed in, may have its observations changed.
    const QStringList fora = recusados(selecao, linhas, [](TQuery *q) { return q->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() == QLatin1String("D"); });
    // The empty selection is tested first here; the refusals can then be reported without listing
    // their numbers.
    if (linhas == 0) {
        MessageBox(QStringLiteral("Selecione um mdfe para prosseguir!"), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (!fora.isEmpty()) {
        MessageBox(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
}

void TF_eDoc::btnObservacaoMDFeClick(QObject *)
{
    TQuery *selecao = selecionarMDFe();
    verificaSelecaoObservacaoMDFe(selecao);
    // The check left the query at its end. The observations are opened for one manifest only: the
    // first row, which has the lowest number among those ticked.
    selecao->First();
    abrirObservacoes(QStringLiteral("MDF"), selecao->FieldByName(QStringLiteral("ID_MDFE"))->Value());
}

// --- Preview ----------------------------------------------------------------------------------

void TF_eDoc::baixarPDFManager(const QString &endereco, const QString &arquivo)
{
    // Only a file of the document manager's own host and port, and only a PDF, is kept and opened.
    net::URLDownloadToFile(IdHTTP1, endereco, ServerURL, arquivo, net::TipoDownload::Pdf, CustomHeaders);
}

void TF_eDoc::previewMDFe()
{
    // The buttons stay disabled while the files are fetched; both the normal end and the catch
    // below must enable them again.
    habilitarBotoes(false, false);
    try {
        TQuery *selecao = selecionarMDFe();
        if (selecao->IsEmpty()) {
            MessageBox(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), Caption(), MB_OK | MB_ICONWARNING);
            throw EAbort();
        }
        QStringList ignorados, pdfs;
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            const QString situacao = selecao->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
            // A contingency manifest prints whatever its situation.
            if (situacao != QLatin1String("E") && situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
                selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
                // Skipped only when the situation is none of E, A and C and the emission form is
                // 1: a manifest in D with form 1 is left out, while one in D with form 2 is
                // printed.
                ignorados << selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
                continue;
            }
            const QString chave = selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
            QString nome = chave;
            // The same reduction to letters and digits as in the XML export, since the key becomes
            // a file name.
            nome.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
            const QString arquivo = GetNomeDiretorioTemp() + nome + QStringLiteral(".pdf");
            // With Url=1 the answer is used as the address of the PDF, which is then downloaded in
            // a second step.
            const QString resposta = managerGet(QStringLiteral("mdfe/imprime?ChaveNota=") + CodificaURL(chave) + QStringLiteral("&Url=1"));
            validaException(resposta);
            baixarPDFManager(resposta, arquivo);
            // Added only once the download has returned, so the list given to the merge names
            // files that were fetched.
            pdfs << arquivo;
        }
        const QString aviso = QStringLiteral("Os Documentos ") + ignorados.join(QStringLiteral(", ")) +
                              QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
        // A failed download throws, so an empty list here means that every ticked manifest was
        // skipped.
        if (pdfs.isEmpty()) {
            MessageBox(aviso, Caption(), MB_OK | MB_ICONWARNING);
        } else {
            // The produced ones are merged and opened also when others were skipped.
            if (!ignorados.isEmpty())
                MessageBox(aviso + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"), Caption(), MB_OK | MB_ICONWARNING);
            // The time to the second goes into the name, which keeps previews made at different
            // moments apart.
            const QString nome = QStringLiteral("MDFe") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".pdf");
            AbreArquivo(MesclaPDFs(pdfs, nome));
        }
    } catch (...) {
        // Catches everything, the EAbort of an empty selection included, only to enable the
        // buttons; the exception then goes on to the caller.
        habilitarBotoes(true, false);
        throw;
    }
    habilitarBotoes(true, false);
}

// --- MDF-e of a load list or a trip -----------------------------------------------------------

void TF_eDoc::verificaMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem)
{
    Q_VerificaFatVia_MDFe->Close();
    Q_VerificaFatVia_MDFe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(sequencial_romaneio);
    Q_VerificaFatVia_MDFe->ParamByName(QStringLiteral("ID_CTE_VIAGEM"))->SetAsInteger(id_cte_viagem);
    Q_VerificaFatVia_MDFe->Open();
    // Kept in a variable because the query is closed before the answer is used.
    const bool tem = !Q_VerificaFatVia_MDFe->IsEmpty();
    Q_VerificaFatVia_MDFe->Close();
    if (tem)
        habilitaEdocViagem(sequencial_romaneio, id_cte_viagem);
}

void TF_eDoc::habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem)
{
    Q_MDFe->Close();
    // The text has to be in place before the parameters are set, since the statement for
    // handed-over manifests has neither of them.
    Q_MDFe->SQL.SetText(mdfeRomaneioViagem());
    Q_MDFe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(sequencial_romaneio);
    Q_MDFe->ParamByName(QStringLiteral("ID_CTE_VIAGEM"))->SetAsInteger(id_cte_viagem);
    Q_MDFe->Open();
    // Can be empty even though the lookup found manifests: that one ignores the closing situation,
    // while this list takes only F. The tab is therefore shown only when there is a row to
    // display.
    if (!Q_MDFe->IsEmpty())
        TabSheetMDFe->SetTabVisible(true);
}

void TF_eDoc::Q_ViagemAfterScroll(TDataSet *dataSet)
{
    // While the load list tab is visible, the manifests follow the load lists and scrolling the
    // trips changes nothing.
    if (TabSheetRomaneio->TabVisible() || !dataSet->Active() || dataSet->IsEmpty())
        return;
    const int viagem = dataSet->FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsInteger();
    // The last trip looked up is remembered, so repeated scroll events on the same row do not
    // query again.
    if (viagem == v_sequencial_viagem_selecionada)
        return;
    v_sequencial_viagem_selecionada = viagem;
    // The 0 stands for no load list, the mirror of the call made when the load lists scroll.
    verificaMDFeRomaneioViagem(0, viagem);
}
