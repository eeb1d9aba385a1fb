// CT-e in the workspace: the CT-e and trip tabs with their entry points, the selection, the
// situation setters of NOVRA_FIS.CTE, the consultation, the cancellation XML and the status.
#include "edoc/U_eDoc.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDoc_Replicacao.h"
#include "edoc/U_eDoc_SQL.h"
#include "module/DataModule_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QVBoxLayout>

namespace {

// One block with the CT-e id bound; a failure raises the prefix and the database's text.
void blocoCTe(QObject *dono, const QString &sql, double id_cte, const QList<QPair<QString, QVariant>> &outros, const QString &prefixo)
{
    // How a failure leaves depends on its kind: an EAbort and, with an empty prefix, any other
    // exception pass through unchanged; with a prefix, an open transaction is rolled back and a
    // new Exception carries the combined text.
    try {
        TQuery q(dono);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(sql);
        // The SQL must contain :id_cte as well as each name listed in outros.
        q.ParamByName(QStringLiteral("id_cte"))->SetAsFloat(id_cte);
        for (const auto &p : outros)
            q.ParamByName(p.first)->SetValue(p.second);
        q.ExecSQL();
    } catch (const EAbort &) {
        // Caught ahead of the general handler so that a silent abort isn't turned into an error
        // message.
        throw;
    } catch (const std::exception &e) {
        // An empty prefix means the caller owns the transaction: the exception keeps its type and
        // no rollback is done. validaRetornoCancelamentoCTe relies on this, as its block has no
        // COMMIT.
        if (prefixo.isEmpty())
            throw;
        // The block may have left its transaction open when it failed before its commit.
        if (TDatabase *db = DataModule_Library ? DataModule_Library->Database1 : nullptr; db && db->InTransaction())
            db->Rollback();
        throw Exception(prefixo + QString::fromUtf8(e.what()));
    }
}

// Returns the select list and joins shared by the two tabs, ending before the WHERE so that each
// caller adds its own filter and order. The text in origem must name NOVRA_FIS.CTE as C. SEL
// starts at 1 for situations 'P' and 'D', so CT-e still to be dealt with open already ticked.
// abreCTe also depends on the columns CODIGO_EMPRESA and CNPJ.
QString listaCTe(const QString &origem)
{
    return QStringLiteral(
               "SELECT /*PRG#4113*/ CASE WHEN C.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, C.ID_CTE, C.CODIGO_EMPRESA,\n"
               "       C.NUMERO_CTE NUMERO_DOCUMENTO, C.SERIE, C.SITUACAO, NOVRA_NFE.DESCRICAO_SITUACAO(C.SITUACAO) SITUACAO_CTE,\n"
               "       NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO) MODO, C.FORMA_EMISSAO, C.CHAVE_ACESSO, C.DATA_EMISSAO, C.VALOR_TOTAL,\n"
               "       C.ID_CTE_VIAGEM, EN.NOME EMITENTE, NOVRA.SO_NUMERO(EN.CNPJ_CPF) CNPJ, CC.DESCRICAO CATEGORIA\n") +
           origem +
           QStringLiteral("  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE\n"
                          "  LEFT JOIN NOVRA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE\n");
}

}  // namespace

// Creates the queries, data sources and grids of both tabs. The entry points, the selection and
// the endorsement work on these members, so this has to run before any of them.
void TF_eDoc::criaAbasCTe()
{
    auto consulta = [this](const char *nome, const QString &sql) {
        auto *q = new TQuery(this);
        q->SetName(QString::fromLatin1(nome));
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(sql);
        return q;
    };
    // The CT-e tab shows closed documents whose ids stand in CLAUSULA_IN under key 15. The NVL
    // makes a NULL in FECHADO count as 0, so such a CT-e is not listed.
    Q_Cte->SQL.SetText(listaCTe(QStringLiteral("  FROM NOVRA_FIS.CTE C\n")) +
                       QStringLiteral(" WHERE NVL(C.FECHADO, 0) = 1 AND C.ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 15)\n"
                                      " ORDER BY C.NUMERO_CTE"));
    // Same columns, but chosen by trip: key 14 holds trip ids, and one trip brings in each of its
    // closed CT-e. A trip without a closed CT-e gives no row, because the join is an inner one.
    Q_Viagem->SQL.SetText(listaCTe(QStringLiteral("  FROM NOVRA_FIS.CTE_VIAGEM V\n"
                                                  "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM AND NVL(C.FECHADO, 0) = 1\n")) +
                          QStringLiteral(" WHERE V.ID_CTE_VIAGEM IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14)\n"
                                         " ORDER BY V.ID_CTE_VIAGEM, C.NUMERO_CTE"));
    for (TQuery *q : {Q_Cte, Q_Viagem}) {
        q->SetCachedUpdates(true);  // the tick column lives on the screen only
        q->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    }
    // The dialog's working columns of the notes are kept in memory.
    Q_NFeSelecionada->SetCachedUpdates(true);
    // The selection the operations work on. It returns whatever ids list 1 holds when it is
    // opened, so the list has to be filled first and the query reopened after each change.
    // IMPRESSA becomes 1 as soon as one freight letter of the CT-e has an emission record, however
    // many there are.
    Q_CTeSelecionado = consulta("Q_CTeSelecionado",
                                QStringLiteral("SELECT /*PRG#4119*/ C.ID_CTE, C.NUMERO_CTE NUMERO_DOCUMENTO, C.SERIE, C.SITUACAO, C.CHAVE_ACESSO, C.FORMA_EMISSAO,\n"
                                               "       C.ID_NOTA_FISCAL, C.CODIGO_EMPRESA, 0 CTE_IMPORTADO_TERCEIRO, NVL(C.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL,\n"
                                               // A manual CT-e is the paper freight bill "CT".
                                               "       CASE WHEN NVL(C.DOCUMENTO_MANUAL, 0) = 0 THEN 'CTe' ELSE 'CT' END ESPECIE,\n"
                                               "       NVL(CAT.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) DOCUMENTO_EMITIDO_FORA_SISTEMA,\n"
                                               "       C.EMITENTE_ID_ENTIDADE, C.TOMADOR_PAPEL, C.REMETENTE_ID_ENTIDADE, RE.NOME REMETENTE_RAZAO_SOCIAL,\n"
                                               "       C.EXPEDIDOR_ID_ENTIDADE, EX.NOME EXPEDIDOR_RAZAO_SOCIAL, C.RECEBEDOR_ID_ENTIDADE, RC.NOME RECEBEDOR_RAZAO_SOCIAL,\n"
                                               "       C.DESTINATARIO_ID_ENTIDADE, DE.NOME DESTINATARIO_RAZAO_SOCIAL, C.TOMADOR_ID_ENTIDADE, TM.NOME TOMADOR_RAZAO_SOCIAL,\n"
                                               "       (SELECT CASE WHEN COUNT(*) > 0 THEN 1 ELSE 0 END FROM NOVRA_FIS.CTE_CARTA_FRETE F\n"
                                               "          JOIN NOVRA_FIS.CTE_CARTA_FRETE_EMISSAO FE ON FE.ID_CTE_CARTA_FRETE = F.SEQUENCIAL_CARTA_FRETE\n"
                                               "         WHERE F.ID_CTE = C.ID_CTE) IMPRESSA\n"
                                               "  FROM NOVRA_FIS.CTE C\n"
                                               "  LEFT JOIN NOVRA_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = C.REMETENTE_ID_ENTIDADE\n"
                                               "  LEFT JOIN NOVRA_VEN.ENTIDADE EX ON EX.ID_ENTIDADE = C.EXPEDIDOR_ID_ENTIDADE\n"
                                               "  LEFT JOIN NOVRA_VEN.ENTIDADE RC ON RC.ID_ENTIDADE = C.RECEBEDOR_ID_ENTIDADE\n"
                                               "  LEFT JOIN NOVRA_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = C.DESTINATARIO_ID_ENTIDADE\n"
                                               "  LEFT JOIN NOVRA_VEN.ENTIDADE TM ON TM.ID_ENTIDADE = C.TOMADOR_ID_ENTIDADE\n"
                                               "  LEFT JOIN NOVRA_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE\n"
                                               " WHERE C.ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                               " ORDER BY C.NUMERO_CTE"));
    // The date falls back to the server's current time when no cancellation date is stored yet, so
    // DATA_CANCELAMENTO_NFE has a value for each note found.
    Q_cancelamento = consulta("Q_cancelamento",
                              QStringLiteral("SELECT /*PRG#4105*/ CHAVE_ACESSO, ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, JUSTIFICATIVA_CANCELAMENTO,\n"
                                             "       DATA_EMISSAO, NVL(DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE\n"
                                             "  FROM NOVRA_NFE.NOTA_FISCAL\n"
                                             " WHERE ID_NOTA_FISCAL = :id_nota_fiscal"));
    Q_cancelamento->AddField(QStringLiteral("DATA_CANCELAMENTO_NFE"), TFieldType::DateTime);
    // The state is joined with LEFT JOIN, so a company whose UF has no ESTADO row still gives the
    // CT-e, with an empty FUSO. Issuer and company are inner joins and must exist.
    Q_cancelamentoCTe = consulta("Q_cancelamentoCTe",
                                 QStringLiteral("SELECT /*PRG#4105*/ C.ID_CTE, C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_CANCELAMENTO, C.SITUACAO, C.CHAVE_ACESSO,\n"
                                                "       NOVRA.SO_NUMERO(EN.CNPJ_CPF) CNPJ, NVL(C.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_CTE, ES.FUSO_HORARIO FUSO\n"
                                                "  FROM NOVRA_FIS.CTE C\n"
                                                "  JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE\n"
                                                "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                                                "  LEFT JOIN NOVRA_MAT.ESTADO ES ON ES.UF = E.UF\n"
                                                " WHERE C.ID_CTE = :id_cte"));
    Q_cancelamentoCTe->AddField(QStringLiteral("DATA_CANCELAMENTO_CTE"), TFieldType::DateTime);
    // Serves notes and CT-e with the same statement: the id that does not apply must be passed as
    // 0, since NULL columns are compared as 0. For CT-e 7 the parameters are ID_NOTA_FISCAL = 0
    // and ID_CTE = 7; a NULL parameter would match nothing. The newest MDF-e comes first.
    Q_MDFeDocumentos = consulta("Q_MDFeDocumentos",
                                QStringLiteral("SELECT /*PRG#4204*/ M.ID_MDFE, M.SITUACAO_MDFE, NOVRA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE) DESCRICAO_SITUACAO\n"
                                               "  FROM NOVRA_FIS.MDFE M\n"
                                               "  JOIN NOVRA_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = M.ID_MDFE\n"
                                               " WHERE NVL(D.ID_NOTA_FISCAL, 0) = :ID_NOTA_FISCAL AND NVL(D.ID_CTE, 0) = :ID_CTE\n"
                                               " ORDER BY M.ID_MDFE DESC"));
    DS_Cte = new TDataSource(this);
    DS_Cte->SetDataSet(Q_Cte);
    DS_Viagem = new TDataSource(this);
    DS_Viagem->SetDataSet(Q_Viagem);
    // Builds one tab's grid and hands grid and view back through the reference parameters, so the
    // members must not be used before this has run. The viagem flag adds the trip number as an
    // extra column.
    auto grade = [this](TTabSheet *aba, TDataSource *ds, TcxGrid *&grid, TcxGridDBTableView *&view, bool viagem) {
        // This layout is also where criaAverbacaoSeguro places its button when it finds one on the
        // tab.
        auto *l = new QVBoxLayout(aba);
        grid = new TcxGrid(aba);
        view = grid->AddView();
        view->SetDataSource(ds);
        // The tick column has no caption. Its value is the number 1 or 0 from the SQL:
        // insereCTeMarcados looks for 1 and remarcarCTe writes it back.
        view->AddColumn(QStringLiteral("SEL"), QString(), 24).CheckBox = true;
        if (viagem)
            view->AddColumn(QStringLiteral("ID_CTE_VIAGEM"), QStringLiteral("Viagem"), 70);
        // The captions are decoded as UTF-8 because several have accents; the field names are
        // plain ASCII, so Latin-1 is enough for them.
        for (const auto &c : {std::pair{"NUMERO_DOCUMENTO", "Documento"}, {"SERIE", "Série"}, {"SITUACAO_CTE", "Situação"}, {"MODO", "Modo"},
                              {"EMITENTE", "Emitente"}, {"CATEGORIA", "Categoria"}, {"DATA_EMISSAO", "Emissão"}, {"VALOR_TOTAL", "Valor Total"},
                              {"ID_CTE", "Chave"}, {"CHAVE_ACESSO", "Chave de Acesso"}})
            view->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 100);
        view->ColumnsChanged();
        l->addWidget(grid);
    };
    grade(TabSheetCTe, DS_Cte, cxGridCTe, cxGridDBTCTeAvulso, false);
    grade(TabSheetViagem, DS_Viagem, cxGridViagem, cxGridDBTViagem, true);
    // The tick column is the only one these grids let the user change.
    cxGridDBTCTeAvulso->OnChange = [this](QObject *s) { cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(s); };
    cxGridDBTViagem->OnChange = [this](QObject *s) { cxGridDBTViagemSelPropertiesEditValueChanged(s); };
}

// --- Entry points ----------------------------------------------------------------------------

void TF_eDoc::abreCTe(TTabSheet *aba, TQuery *query, const QString &vazio)
{
    // Shared by both entry points. Of the listed tabs just the requested one stays visible, and
    // query must be the one behind that tab's grid, as its rows decide whether the window opens at
    // all.
    for (TTabSheet *t : {TabSheetMDFe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetNFe, TabSheetViagem, TabSheetCTe})
        t->SetTabVisible(t == aba);
    PageControl1->SetActivePage(aba);
    for (QWidget *b : {static_cast<QWidget *>(btnExportaRomaneioExcel), static_cast<QWidget *>(btnCertificados),
                       static_cast<QWidget *>(btnTermoCompromisso), static_cast<QWidget *>(btnComprovantes)})
        b->hide();
    pnlSelecao->show();
    btnDocumentos->show();
    // Closed first so that the ids put into the list since the last opening are read.
    query->Close();
    query->Open();
    // With nothing to manage, the method ends after the warning and before the window is shown, so
    // parameters, manager and certificate are not touched.
    if (query->IsEmpty()) {
        MessageBox(vazio, Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // Parameters and manager are set from the first row, and that company and CNPJ then serve for
    // the whole time the window is open. They must be in place before the modes are loaded and
    // before ShowModal, which returns when the window is closed.
    reabreParametros(query->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    configurarManager(query->FieldByName(QStringLiteral("CNPJ"))->Value());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia();
    carregarModosCTe();
    ShowModal();
}

void TF_eDoc::gerenciarCTe()
{
    // The ids must already be in CLAUSULA_IN under key 15, because Q_Cte takes its rows from
    // there.
    abreCTe(TabSheetCTe, Q_Cte, QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
}

void TF_eDoc::gerenciarViagem()
{
    // Here the list is key 14 and holds trip ids, not CT-e ids.
    abreCTe(TabSheetViagem, Q_Viagem, QStringLiteral("Nenhum documento eletrônico a ser gerenciado"));
}

// --- Selection -------------------------------------------------------------------------------

TQuery *TF_eDoc::selecionarCTe()
{
    // Rebuilds list 1 from the ticks on the screen. The grid is that of the CT-e tab if it is
    // active, and that of the trip tab in any other case.
    LimpaClausulaIn(1);
    insereCTeMarcados(PageControl1->ActivePage() == TabSheetCTe ? cxGridDBTCTeAvulso : cxGridDBTViagem);
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    // The returned query is a shared member, not a copy: the next call of this method or of
    // selecionarCTeAverbacaoPendente replaces its rows under anyone still reading it.
    return Q_CTeSelecionado;
}

// Reads the ticks from the view's rows and not from the data set, so this method does not move the
// tab's current record. With no row ticked the list receives nothing.
void TF_eDoc::insereCTeMarcados(TcxGridDBTableView *view)
{
    const int sel = view->ColumnIndex(QStringLiteral("SEL"));
    const int id = view->ColumnIndex(QStringLiteral("ID_CTE"));
    // The cell is compared as text, so a numeric 1 and a "1" both count as ticked, while an empty
    // cell does not.
    for (int r = 0; r < view->ViewRowCount(); ++r)
        if (view->ViewCellValue(r, sel).toString() == QLatin1String("1"))
            InsereClausulaIn(1, view->ViewCellValue(r, id).toDouble());
}

// Refreshes the active tab after an operation and ticks the handled CT-e again. Reopening resets
// SEL to its SQL value: a CT-e that went from 'D' to 'A' would come back with 0, and the loop sets
// it to 1. Rows in 'P' or 'D' are ticked by the SQL itself, whether or not they were in the
// selection.
void TF_eDoc::remarcarCTe(TDataSet *query)
{
    try {
        TQuery *aba = queryAbaAtiva();
        if (!aba || !query || !query->Active())
            return;
        aba->Close();
        aba->Open();
        // A CT-e that isn't on the tab is passed over, since Locate then returns false and nothing
        // is edited.
        for (query->First(); !query->Eof(); query->Next())
            if (aba->Locate(QStringLiteral("ID_CTE"), query->FieldByName(QStringLiteral("ID_CTE"))->Value())) {
                // Cached updates are on for both tab queries, so this Post changes the row in
                // memory and sends no update to the database.
                aba->Edit();
                aba->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
                aba->Post();
            }
    } catch (const std::exception &e) {
        // A failed refresh is only logged, so it can't hide the result of the operation that came
        // before it.
        exibirLog(QString::fromUtf8(e.what()), clr::clBlack);
    }
}

// --- Situations ------------------------------------------------------------------------------

void TF_eDoc::setarSituacaoCTeProcessamento(double id_cte)
{
    // Committed inside the block, so the CT-e stays in 'P' even if the step after it fails. The
    // prefix ends in a carriage return to put the database's text on a line of its own.
    blocoCTe(this,
             QStringLiteral("BEGIN UPDATE novra_fis.cte SET situacao = 'P', usuario_transmissao = TRIM(USER) WHERE id_cte = :id_cte; COMMIT; END;"),
             id_cte, {}, QStringLiteral("Problemas ao setar a CTe em processamento\r"));
}

// Splits the answer into protocol, code and message, and stores the cancellation only for codes
// 101 and 135. With "|" as delimiter, "123|135|Evento registrado" gives protocol 123, code 135 and
// the rest as message.
void TF_eDoc::validaRetornoCancelamentoCTe(const QString &retorno, QString &codigo, double id_cte)
{
    QString resto = retorno;
    auto proximo = [&resto, this] {
        // An empty delimiter is treated as not found. QString::indexOf would report it at position
        // 0, and each field would then come out empty without the text getting any shorter.
        const int i = delimitador.isEmpty() ? -1 : int(resto.indexOf(delimitador));
        const QString campo = i < 0 ? resto : resto.left(i);
        resto = i < 0 ? QString() : resto.mid(i + delimitador.size());
        return campo;
    };
    const QString protocolo = proximo().trimmed();
    // Set before the check below, so the caller can read the code even when the method raises.
    codigo = proximo().trimmed();
    // Whatever follows the second delimiter is kept whole, so a message that contains the
    // delimiter itself isn't cut. It is stored for refusals too.
    m_mensagemCancelamentoCTe = resto;
    if (codigo != QLatin1String("101") && codigo != QLatin1String("135"))
        throw Exception(resto);
    // There is no COMMIT in this block and the prefix is empty, so the caller decides about the
    // transaction and gets a database error unchanged. The justification comes from
    // m_dadosCancelamento, which must be filled beforehand.
    blocoCTe(this,
             QStringLiteral("BEGIN UPDATE novra_fis.cte SET numero_protocolo_cancelamento = :protocolo, justificativa_cancelamento = :justificativa,\n"
                            "       usuario_cancelamento = TRIM(USER), situacao = 'C' WHERE id_cte = :id_cte; END;"),
             id_cte, {{QStringLiteral("protocolo"), protocolo}, {QStringLiteral("justificativa"), m_dadosCancelamento.justificativa}}, QString());
    exibirLog(QString(), QColor(0, 128, 0));
    exibirLog(resto, QColor(0, 128, 0));
}

// Brings a CT-e to 'C' from what the manager reports: it fetches the cancellation date and the
// event XML first, then writes both with the situation. With tipo "R" the package's cancellation
// follows in a separate, committed step.
void TF_eDoc::setarSituacaoCTeCancelado(const QString &chave_acesso, const QString &tipo, double id_cte)
{
    // Fetched before any write, so an exception from the consultation leaves the CT-e as it was. A
    // missing XML doesn't stop the update, because consultarXMLCancelamentoCTe returns an empty
    // text for that.
    const TRetornoManager r = consultarCTe(chave_acesso, id_cte);
    const QString xml = consultarXMLCancelamentoCTe(chave_acesso);
    try {
        // An empty date from the manager does not erase a stored one: Oracle reads the empty text
        // as NULL, TO_DATE gives NULL, and NVL falls back to the column's present value.
        ExecutaEmModoReplicacao(this,
                                QStringLiteral("UPDATE novra_fis.cte SET situacao = 'C', xml_cancelamento = :xml,\n"
                                               "       data_cancelamento = NVL(TO_DATE(:data_cancelamento, 'dd/MM/YYYY HH24:MI:ss'), data_cancelamento)\n"
                                               " WHERE id_cte = :id_cte"),
                                {{QStringLiteral("xml"), xml}, {QStringLiteral("data_cancelamento"), r.dataCancelamento.trimmed()}, {QStringLiteral("id_cte"), id_cte}});
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao setar a CTe Cancelado\r") + QString::fromUtf8(e.what()));
    }
    // A CT-e cancelled outside this flow has its effects cancelled by the package as well.
    if (tipo == QLatin1String("R"))
        blocoCTe(this, QStringLiteral("BEGIN novra_fis.pkg_cte.cancelar_cte(:id_cte, SYSDATE, 'C'); COMMIT; END;"), id_cte, {},
                 QStringLiteral("Problemas ao setar a CTe Cancelado\r"));
}

// Besides the situation it sets forma_emissao back to 1, so a form used in an earlier attempt
// doesn't stay on a CT-e that is being typed again.
void TF_eDoc::setarSituacaoCTeDigitacao(double id_cte)
{
    blocoCTe(this, QStringLiteral("BEGIN UPDATE novra_fis.cte SET situacao = 'D', forma_emissao = 1 WHERE id_cte = :id_cte; COMMIT; END;"), id_cte, {},
             QStringLiteral("Problemas ao setar a CTe em digitação\r"));
}

// Works in two steps: the situation 'G' is written in replication mode, then the package cancels
// the effects of the CT-e with the same code. If the first step raises, the package is not called.
void TF_eDoc::setarSituacaoCTeDenegado(double id_cte)
{
    try {
        ExecutaEmModoReplicacao(this, QStringLiteral("UPDATE novra_fis.cte SET situacao = 'G' WHERE id_cte = :id_cte"), {{QStringLiteral("id_cte"), id_cte}});
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao setar a CTe para Denegada\r") + QString::fromUtf8(e.what()));
    }
    blocoCTe(this, QStringLiteral("BEGIN novra_fis.pkg_cte.cancelar_cte(:id_cte, SYSDATE, 'G'); COMMIT; END;"), id_cte, {},
             QStringLiteral("Problemas ao setar a CTe para Denegada\r"));
}

void TF_eDoc::setarSituacaoCTeAutorizado(const TRetornoManager &retorno)
{
    // Answers with another situation are ignored, so a caller can pass on whatever the manager
    // returned without testing it first.
    if (retorno.situacao != QLatin1String("A"))
        return;
    // The CT-e to update is taken from the answer's own id_documento, which must therefore hold
    // the ID_CTE. Date and protocol are trimmed because they come from delimited text.
    blocoCTe(this,
             QStringLiteral("BEGIN UPDATE novra_fis.cte SET situacao = 'A', data_autorizacao = TO_DATE(:data_autorizacao, 'dd/MM/YYYY HH24:MI:ss'),\n"
                            "       numero_protocolo = :protocolo WHERE id_cte = :id_cte; COMMIT; END;"),
             retorno.id_documento, {{QStringLiteral("data_autorizacao"), retorno.dataAutorizacao.trimmed()}, {QStringLiteral("protocolo"), retorno.protocolo.trimmed()}},
             QStringLiteral("Problemas ao setar a CTe para Autorizada\r"));
}

// --- Consultation, cancellation XML and status -----------------------------------------------

TRetornoManager TF_eDoc::consultarCTe(const QString &chave, double id_cte)
{
    // Asks the manager for one record, filtered by the access key, which is encoded since it
    // becomes part of the request text.
    const QString resposta =
        managerGet(QStringLiteral("cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,dtCancelamento,"
                                  "dtAutorizacao,numero,serie&Filtro=chave=") +
                   CodificaURL(chave));
    // Must come before the parsing, otherwise an error text would be split up as if it were a
    // record.
    validaException(resposta);
    TRetornoManager r;
    // Only the text before the first line break is parsed; an answer without one is taken whole.
    // The id is not among the requested fields, so the caller's id_cte is handed to the reader.
    lerRetornoManager(resposta.section(QStringLiteral("\r\n"), 0, 0), r, id_cte);
    return r;
}

// Cuts the event XML out of the manager's answer by dropping the first 9 characters and ending
// right after the closing tag. With 9 characters in front, "<x/></procEventoCTe>" followed by
// other text gives exactly "<x/></procEventoCTe>".
QString TF_eDoc::extrairXMLEventoCTe(const QString &texto)
{
    const QString fim = QStringLiteral("</procEventoCTe>");
    const QString xml = texto.mid(9);
    const int i = int(xml.indexOf(fim));
    // Without the closing tag the remainder is returned uncut. An answer of 9 characters or fewer
    // gives an empty text.
    return i < 0 ? xml : xml.left(i + fim.size());
}

// The XML is treated as optional: an error answer or a failed request gives an empty text instead
// of an exception, so a cancellation can be recorded without it. An EAbort still goes through.
QString TF_eDoc::consultarXMLCancelamentoCTe(const QString &chave)
{
    try {
        const QString resposta =
            managerGet(QStringLiteral("cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=") + CodificaURL(chave));
        // Searched in upper case, so the word is found in any spelling and at any place in the
        // answer.
        if (resposta.toUpper().contains(QLatin1String("EXCEPTION")))
            return QString();
        return extrairXMLEventoCTe(resposta);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        return QString();
    }
}

// Queries the service and refreshes the status panel. The button's enabled state doubles as the
// lock: while it is disabled, further calls return at once, including those made by
// averbarSeguroCTeFacade before its endorsements.
void TF_eDoc::consultarStatusCTe()
{
    if (!btnAtualizaStatus->isEnabled())
        return;
    btnAtualizaStatus->setEnabled(false);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."), clr::clBlack);
    const QString resposta = managerGet(QStringLiteral("cte/status"));
    // Tested before validaException so that an expired certificate takes the quiet path below and
    // isn't raised as an ordinary error answer.
    const bool vencido = certificadoVencido(resposta);
    // Hiding the communication panel enables the buttons again: "Atualiza" waits for its timer.
    btnAtualizaStatus->setEnabled(false);
    if (vencido) {
        // Locked until the workspace is opened again.
        TimerAtualizaStatus->SetEnabled(false);
        return;
    }
    validaException(resposta);
    exibirStatusCTe(resposta);
    RichProgresso->Clear();
    // Started last, once the answer has been accepted and shown, so the waiting time counts from a
    // finished update.
    TimerAtualizaStatus->SetEnabled(true);
}

// Reads the answer from left to right with two helpers: apos moves resto past a marker, and ate
// returns the text up to a later marker without moving. The markers must come in the order
// AMBIENTE, MODOATUAL, SCAN, NORMAL; if one is missing, resto becomes empty and the labels after
// it are blank.
void TF_eDoc::exibirStatusCTe(const QString &retorno)
{
    QString resto = retorno;
    // The second argument drops further characters behind the marker: with "SCAN=" and 4,
    // "SCAN=abcdXY" leaves "XY".
    auto apos = [&resto](const QString &marcador, int pular) {
        const int i = int(resto.indexOf(marcador));
        resto = i < 0 ? QString() : resto.mid(i + marcador.size() + pular);
    };
    // If the end marker isn't found, the whole remainder is used. Separators "|" and ";" become
    // blanks, so "Normal|" followed by the marker shows as "Normal".
    auto ate = [&resto](const QString &fim) {
        const int j = int(resto.indexOf(fim));
        return QString(j < 0 ? resto : resto.left(j)).replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
    };
    apos(QStringLiteral("AMBIENTE="), 0);
    lblAmbiente->SetCaption(ate(QStringLiteral("MODOATUAL")));
    apos(QStringLiteral("MODOATUAL="), 0);
    // The mode is recognised within the first 10 characters in any letter case, but it is cut from
    // the unchanged text by the length of its name: 6 for Normal, 4 for FSDA and 5 for the two SVC
    // modes.
    const QString inicio = resto.left(10).toUpper();
    QString modo;
    if (inicio.contains(QLatin1String("NORMAL")))
        modo = resto.left(6);
    else if (inicio.contains(QLatin1String("FSDA")))
        modo = resto.left(4);
    else if (inicio.contains(QLatin1String("SVCRS")) || inicio.contains(QLatin1String("SVCSP")))
        modo = resto.left(5);
    modo = modo.trimmed();
    // The positions are used directly as combo indexes, so this order must match the order of the
    // items in comboModo. The lookup is case sensitive: "FSDA" gives 1, and a text not in the list
    // gives -1.
    static const QStringList itens = {QStringLiteral("Normal"), QStringLiteral("FSDA"), QStringLiteral("SVCRS"), QStringLiteral("SVCSP")};
    const int indice = int(itens.indexOf(modo));
    // An unknown mode, or one beyond the items loaded so far, leaves the user's current choice in
    // place.
    if (indice >= 0 && indice < comboModo->count()) {
        // Blocks the combo's signals for this one change, so showing the service's mode doesn't
        // set off whatever reacts to the user picking one.
        QSignalBlocker bloqueio(comboModo);
        comboModo->setCurrentIndex(indice);
    }
    // Position 1 is FSDA in the list above. This is set from the combo's final index, so it is
    // right even when the answer didn't change the mode.
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() == 1);
    apos(QStringLiteral("SCAN="), 4);
    lblScan->SetCaption(ate(QStringLiteral("NORMAL=")));
    apos(QStringLiteral("NORMAL="), 4);
    // Runs to the statistics heading, or to the end of the answer when there is none.
    lblSefaz->SetCaption(ate(QStringLiteral("[Estatística]")));
}
