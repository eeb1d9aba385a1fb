// The NFS-e tab: its list and grid, the opening on the service invoices handed over under a key,
// the selection, the e-mail of authorised or cancelled notes to the taker and the bands of the
// conference report.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_SQL.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QVBoxLayout>

// Builds the service-invoice tab and carries it from the opening through the e-mails to the
// report. gerenciarNFSe opens Q_NFSe on one key, fills the grid made here and holds the window
// modal. selecionarNFSe turns the ticks of that grid into rows of CLAUSULA_IN and returns a
// reopened query; the two e-mail loops take a query and call enviarEmailNFSeEntidade for each row,
// all of them sharing Q_email. In the report the note query leads, and the bands for invoices and
// items reopen their own queries on its current row.
void TF_eDoc::criaAbaNFSe()
{
    Q_NFSe->SetCachedUpdates(true);  // the tick column lives on the screen only
    // Set before any opening, because a handler assigned after Open would miss that opening.
    Q_NFSe->AfterOpen = [this](TDataSet *ds) { Q_NFSeAfterOpen(ds); };
    Q_email = new TQuery(this);
    Q_email->SetName(QStringLiteral("Q_email"));
    // The GROUP BY below acts as a DISTINCT: an address stored twice as 'FA' for the same entity
    // comes back once, so the taker gets one message per note and not two.
    Q_email->SetDatabaseName(QStringLiteral("Data_Base"));
    // The addresses carry no client link here: a column added to the table would break the
    // positional inserts other screens make.
    Q_email->SQL.SetText(QStringLiteral("SELECT /*PRG#4208*/ ID_ENTIDADE, EMAIL, TIPO_MAIL, CAST(NULL AS NUMBER) ID_CLIENTE_MAIL\n"
                                        "  FROM NOVRA_VEN.ENTIDADE_EMAIL\n"
                                        " WHERE ID_ENTIDADE = :id_entidade AND TIPO_MAIL = 'FA'\n"
                                        " GROUP BY ID_ENTIDADE, EMAIL, TIPO_MAIL\n"
                                        " ORDER BY EMAIL"));
    DS_NFSe = new TDataSource(this);
    DS_NFSe->SetDataSet(Q_NFSe);
    auto *l = new QVBoxLayout(TabSheetNFSe);
    cxGridNFSe = new TcxGrid(TabSheetNFSe);
    cxGridNFSe->setObjectName(QStringLiteral("cxGridNFSe"));
    DBTVNFSe = cxGridNFSe->AddView();
    DBTVNFSe->setObjectName(QStringLiteral("DBTVNFSe"));
    DBTVNFSe->SetDataSource(DS_NFSe);
    // selecionarNFSe finds this column by the name SEL and takes the cell text "1" as ticked, so
    // the name and the values behind the check box must stay as they are.
    DBTVNFSe->AddColumn(QStringLiteral("SEL"), QString(), 24).CheckBox = true;
    // campo must match a field of the query and is plain ASCII, while titulo holds accents and is
    // therefore read as UTF-8. ID_NOTA_FISCAL is hidden but has to stay in the list, since
    // selecionarNFSe reads the note's id from that column.
    const struct {
        const char *campo, *titulo;
        int largura;
        bool visivel;
    } colunas[] = {{"MODELO", "Mod", 40, true},           {"ESPECIE", "Esp", 40, true},
                   {"SERIE", "Série", 40, true},          {"NUMERO_DOCUMENTO", "Documento", 80, true},
                   {"SITUACAO_NOTA", "Situação", 120, true}, {"MODO", "Modo", 90, true},
                   {"CODIGO_ENTIDADE_DEST", "Destinatário", 70, true}, {"NOME_DEST", "Razão Social", 220, true},
                   {"DATA_EMISSAO", "Emissão", 80, true}, {"VALOR_TOTAL", "Valor Total", 90, true},
                   {"USUARIO_CRIACAO", "Usuário Criação", 100, true}, {"ID_NOTA_FISCAL", "ID", 60, false},
                   {"CHAVE_ACESSO", "Chave Acesso", 300, true}};
    for (const auto &c : colunas)
        DBTVNFSe->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura).Visible = c.visivel;
    // Called once, after the last column has its width and its Visible flag, so the view takes the
    // finished set.
    DBTVNFSe->ColumnsChanged();
    l->addWidget(cxGridNFSe, 1);
    if (!Q_DanfeConferenciaNFSe)  // the printing made them first
        criaConsultasRelatorioNFSe();
}

// Hands the dataset straight to Q_NFeAfterOpen, so a change made there reaches this tab too, and
// that method has to work with Q_NFSe as its argument.
void TF_eDoc::Q_NFSeAfterOpen(TDataSet *dataSet)
{
    Q_NFeAfterOpen(dataSet);
}

// Returns false only when the list comes back empty, in which case the window is never shown;
// otherwise it returns true once the user has closed it, whatever was done inside. The argument
// goes into the id_nota_fiscal parameter, which the text of edoc_sql::nfse compares with
// CLAUSULA_IN.CHAVE: there it is a hand-over key, not the id of a note.
bool TF_eDoc::gerenciarNFSe(int id_nota_fiscal)
{
    mostraSomenteAba(TabSheetNFSe);
    btnExportaRomaneioExcel->hide();
    btnComprovantes->hide();
    // Closed first so that Open runs the query again with the new parameter; the window may still
    // hold the list of an earlier call.
    Q_NFSe->Close();
    Q_NFSe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(id_nota_fiscal);
    Q_NFSe->Open();
    pnlSelecao->show();
    if (Q_NFSe->IsEmpty()) {
        MessageBox(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), Caption(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The set-up from here on comes after the empty test because it relies on a current row: the
    // company that decides the layout is read from the first note.
    configurarManager(QVariant());
    VerificaVencimentoCertificado(QStringLiteral("nfse"));
    carregarMotivosContingencia();
    // The company of the first row decides for the whole list. Any answer other than 1 swaps the
    // service panel for the printing panel and takes the hidden panel's height off the window:
    // with a panel 100 high, 607 - 100 leaves 507.
    if (utilizaNFe(Q_NFSe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()) != 1) {
        pnlServico->hide();
        pnlImpressao->show();
        resize(width(), 607 - pnlServico->height());
        btnCancelaFormulario->setEnabled(false);
    } else {
        pnlServico->show();
        pnlImpressao->hide();
        resize(width(), 600);
    }
    // Blocks until the window is closed, so everything below runs after the user's work and not
    // before it.
    ShowModal();
    // The list may have been closed or reopened without rows while the window was up, and Edit
    // needs an open dataset with a record.
    if (Q_NFSe->Active() && !Q_NFSe->IsEmpty())
        Q_NFSe->Edit();
    comboModo->clear();
    comboModo->addItem(QStringLiteral("Normal"));
    return true;
}

// Works from the ticks shown in the grid, not from the dataset, so the cursor of Q_NFSe stays
// where it is. The query returned belongs to the window: the caller must not free it, and the next
// call reopens it with another selection.
TQuery *TF_eDoc::selecionarNFSe()
{
    // Ids left under key 1 by an earlier selection would otherwise be added to this one.
    LimpaClausulaIn(1);
    const int sel = DBTVNFSe->ColumnIndex(QStringLiteral("SEL"));
    const int id = DBTVNFSe->ColumnIndex(QStringLiteral("ID_NOTA_FISCAL"));
    // With rows 0, 1 and 2 on view and ticks on 0 and 2, two ids go in. With no tick nothing goes
    // in, a case that verificaSelecaoReenviarEmailNFSe answers with a message when it meets an
    // empty query.
    for (int r = 0; r < DBTVNFSe->ViewRowCount(); ++r)
        if (DBTVNFSe->ViewCellText(r, sel) == QLatin1String("1"))
            InsereClausulaIn(1, DBTVNFSe->ViewCellText(r, id).toDouble());
    // Reopened only after the last id is inserted, since an open query does not see rows added
    // later.
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

// Ends normally only if the query has at least one row and each one may be mailed; otherwise it
// shows the reason and leaves through Abort, which raises EAbort. Callers must catch that or let
// it end their operation.
void TF_eDoc::verificaSelecaoReenviarEmailNFSe(TQuery *query)
{
    int linhas = 0;
    QStringList numeros;
    // Starts at the row the query stands on and leaves it at the end, so whoever walks the query
    // afterwards has to call First.
    for (; !query->Eof(); query->Next()) {
        ++linhas;
        const QString s = query->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        // Only the first letter of the situation counts. For notes 10 in 'A', 11 in 'P' and 12 in
        // 'C', numeros holds just 11, and that one is enough to refuse the whole selection.
        if (!s.startsWith(QLatin1Char('A')) && !s.startsWith(QLatin1Char('C')))
            numeros << query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    }
    if (!numeros.isEmpty()) {
        MessageBox(QStringLiteral("Para a(s) NFSe(s) ") + numeros.join(QLatin1Char(',')) +
                       QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de NFSes Autorizadas ou Canceladas! "),
                   Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (linhas == 0) {
        MessageBox(QStringLiteral("Atenção! Selecione uma NFS-e para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
}

// The path with a check and a question, in contrast to gerenciaEnvioemailsNFSe. Nothing is sent
// until the whole selection has passed and the user has said yes.
void TF_eDoc::gerenciaReenvioemailsNFSe(TQuery *query)
{
    // The destructor gives the buttons back on each way out: the refused selection, the answer No,
    // the end of the loop or an exception. It is declared before the first return for that reason.
    struct Reabilita {
        TF_eDoc *f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};
    try {
        // The user has already seen the message when EAbort arrives, so the catch leaves quietly.
        // Other exceptions pass through to the caller.
        verificaSelecaoReenviarEmailNFSe(query);
    } catch (const EAbort &) {
        return;
    }
    if (MessageBox(QStringLiteral("Deseja reenviar o email da NFS-e?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RichProgresso->Clear();
    habilitarBotoes(false, false);
    RichProgresso->Clear();
    // First is required here, because the check above has left the query at its end and the loop
    // would otherwise send nothing.
    for (query->First(); !query->Eof(); query->Next())
        enviarEmailNFSeEntidade(query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(), query->FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
                                query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                                query->FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat());
}

// Sends for each row without asking and without testing the situation, so the caller answers for
// what the query holds. An empty query simply turns the buttons off and on again.
void TF_eDoc::gerenciaEnvioemailsNFSe(TQuery *query)
{
    struct Reabilita {
        TF_eDoc *f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};
    habilitarBotoes(false, false);
    for (query->First(); !query->Eof(); query->Next())
        enviarEmailNFSeEntidade(query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(), query->FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
                                query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                                query->FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat());
}

// Sends one message per registered address and reports through the log instead of throwing
// standard exceptions, so a note that fails does not stop the callers' loops. The try encloses the
// address loop: if the second of three addresses fails, the third is not tried and the caller goes
// on with the next note.
void TF_eDoc::enviarEmailNFSeEntidade(double id_nota, const QString &nome, const QString &numero, double id_entidade)
{
    try {
        const QString assunto = QStringLiteral("Envio de Nota de Serviço Eletronica - ") + numero;
        const QString texto = QStringLiteral("Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: ") + numero;
        exibirLog(QStringLiteral("Configurando envio de email..."), clr::clBlack);
        exibirLog(QStringLiteral("Carregando parâmetros..."), clr::clBlack);
        // Q_email still holds the addresses of the previous note; closing it before the parameter
        // changes makes Open fetch those of this taker.
        Q_email->Close();
        Q_email->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(id_entidade);
        Q_email->Open();
        if (Q_email->IsEmpty()) {
            exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", nota :") + numero, clr::clRed);
            return;
        }
        for (Q_email->First(); !Q_email->Eof(); Q_email->Next()) {
            QStringList campos;
            // The request is a list of name=value lines joined by CR LF and then encoded as a
            // single argument. A line break inside one of the values would therefore start a new
            // field.
            campos << QStringLiteral("EmailTomador=") + Q_email->FieldByName(QStringLiteral("EMAIL"))->AsString()
                   << QStringLiteral("Handle=") + consultarHandleNFSe(id_nota) << QStringLiteral("CNPJ=") + cnpjEmpresaNFSe()
                   << QStringLiteral("NomeCidade=") + Q_Parametros->FieldByName(QStringLiteral("CIDADE"))->AsString()
                   << QStringLiteral("Assunto=") + assunto << QStringLiteral("Texto=") + texto;
            exibirLog(QStringLiteral("Enviando email..."), clr::clBlack);
            const QString resposta = managerPost(QStringLiteral("nfse/email"), {CodificaURL(campos.join(QStringLiteral("\r\n")))});
            exibirLog(QStringLiteral("Recuperando retorno..."), clr::clBlack);
            // Stands before the green line on purpose: that line is written only if this call
            // returns, while an exception goes to the catch and is logged in red.
            validaException(resposta);
            exibirLog(resposta + QStringLiteral("! Nota: ") + numero + QStringLiteral(" ! Destinatário :") + nome, QColor(0, 128, 0));
        }
    } catch (const std::exception &e) {
        habilitarBotoes(true, true);
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

// --- The conference report's bands ---------------------------------------------------------------

void TF_eDoc::criaConsultasRelatorioNFSe()
{
    // Creates a closed query owned by the window. The id_nota_fiscal parameter is left for whoever
    // opens it, which for the invoices and items is reabrePorNota.
    auto consulta = [this](const char *nome, const QString &sql) {
        auto *q = new TQuery(this);
        q->SetName(QString::fromLatin1(nome));
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(sql);
        return q;
    };
    // The note with its issuer, the taker's address as printed and the services' approximate tributes.
    Q_DanfeConferenciaNFSe = consulta("Q_DanfeConferenciaNFSe",
                                      QStringLiteral("SELECT /*PRG#4209*/ N.*, E.RAZAO_SOCIAL EMIT_RAZAO_SOCIAL, E.CGC EMIT_CNPJ,\n"
                                                     "       E.INSCRICAO_MUNICIPAL EMIT_INSCRICAO_MUNICIPAL,\n"
                                                     "       E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.BAIRRO EMIT_ENDERECO, E.CEP EMIT_CEP,\n"
                                                     "       N.LOGRADOURO_DEST || ', ' || N.NUMERO_DEST ENDERECO_DEST, N.MUNICIPIO_DEST || ' - ' || N.UF_DEST MUNICIPIO_UF_DEST,\n"
                                                     "       (SELECT NVL(SUM(I.VALOR_TRIBUTOS), 0) FROM NOVRA_NFE.ITEM_NOTA I\n"
                                                     "         WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) VALOR_APROX_TRIBUTOS\n"
                                                     "  FROM NOVRA_NFE.NOTA_FISCAL N\n"
                                                     "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                                                     " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal\n"
                                                     "    OR (:id_nota_fiscal IS NULL AND N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 5))\n"
                                                     " ORDER BY N.NUMERO_DOCUMENTO"));
    // Instalments of zero or less are left out, and the due date leaves the database as text: 5
    // March 2024 becomes 2024-03-05, whatever the session's date format.
    Q_DanfeConferenciaFatura = consulta("Q_DanfeConferenciaFatura",
                                        QStringLiteral("SELECT /*PRG#4209*/ F.NUMERO_FATURA NDUP, F.VALOR_PARCELA VDUP, TO_CHAR(F.DATA_VENCIMENTO, 'YYYY-MM-DD') DVENC\n"
                                                       "  FROM NOVRA_NFE.VW_FATURA2 F\n"
                                                       " WHERE F.ID_NOTA_FISCAL = :id_nota_fiscal AND F.VALOR_PARCELA > 0\n"
                                                       " ORDER BY F.DATA_VENCIMENTO"));
    // The view's texts with the item's own numbers, for the reports' formats.
    Q_DanfeConferenciaItem = consulta("Q_DanfeConferenciaItem",
                                      QStringLiteral("SELECT /*PRG#4209*/ I.*, IT.QUANTIDADE QUANTIDADE_ITEM, IT.VALOR_UNITARIO VALOR_UNITARIO_ITEM,\n"
                                                     "       IT.VALOR_TOTAL VALOR_TOTAL_ITEM, IT.UNIDADE UNIDADE_ITEM\n"
                                                     "  FROM NOVRA_NFE.VW_ITEM_NFE2 I\n"
                                                     "  JOIN NOVRA_NFE.ITEM_NOTA IT ON IT.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
                                                     " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal ORDER BY I.NUMERO_ITEM"));
}

namespace {

// Ties a detail query to the row on which the note query stands. The value is passed as it is,
// without conversion, so a null id stays null, matches no row and leaves the band without data.
void reabrePorNota(TQuery *q, TQuery *nota)
{
    q->Close();
    q->ParamByName(QStringLiteral("id_nota_fiscal"))->SetValue(nota->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    q->Open();
}

}  // namespace

// Runs before the band prints, so the invoices belong to the note about to be printed and not to
// the previous one.
void TF_eDoc::ppGroupHeaderBand9BeforePrint(QObject *) { reabrePorNota(Q_DanfeConferenciaFatura, Q_DanfeConferenciaNFSe); }

// The same step for the items; without it a report of several notes would repeat the items of
// whichever note was opened last.
void TF_eDoc::ppDetailBand19BeforePrint(QObject *) { reabrePorNota(Q_DanfeConferenciaItem, Q_DanfeConferenciaNFSe); }
