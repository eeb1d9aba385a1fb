// What the workspace does around a sent batch for other services: the carriers' e-mail of their
// load lists' notes (queued as notifications) and the supplier-payment steps of the notes.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_SQL.h"
#include "edoc/U_eDoc_Viagem.h"
#include "transport/monitoring/U_IntegracaoMonitoramento.h"
#include "transport/traceability/WSIntegracaoSafeTrace.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <memory>

namespace {

using edoc_sql::abre;


// Writes an identifier as plain digits. The 'f' format with 0 decimals matters: the default format
// of QString::number keeps six significant digits, so 1234567 would come out as 1.23457e+06. A
// null value gives "0".
QString numero(const QVariant &v) { return QString::number(v.toDouble(), 'f', 0); }

// Replaces every occurrence whatever its case, so a template may hold <PLACA_VEICULO> or
// <placa_veiculo>. The text comes in by value, so the caller's string is untouched and the result
// has to be taken from the return.
QString substitui(QString texto, const QString &variavel, const QString &valor)
{
    return texto.replace(variavel, valor, Qt::CaseInsensitive);
}

// The inner select only finds the load lists touched by key 15; the outer one then brings all
// their notes that have a row in NOTA_FISCAL, including notes the user did not select. The order
// by load list keeps the notes of one list together, which the grouping loop in
// EnviarEmailTransportadora depends on. Carriers without the e-mail flag, or with it null, are
// left out.
const char *const kTransportadora =
    "SELECT /*PRG#4233*/ R.SEQUENCIAL_ROMANEIO, T.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO, NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA,\n"
    "       NF.DATA_EMISSAO, NF.CHAVE_ACESSO, NF.PESO_BRUTO, NF.VALOR_TOTAL, R.PLACA_VEICULO, T.RAZAO_SOCIAL, NF.ID_NOTA_FISCAL,\n"
    "       NF.CODIGO_EMPRESA\n"
    "  FROM NOVRA_VEN.ROMANEIO R\n"
    "  JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
    "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
    " WHERE NVL(T.ENVIAR_EMAIL_TRANSPORTADORA, 0) = 1\n"
    "   AND R.SEQUENCIAL_ROMANEIO IN (SELECT NS2.SEQUENCIAL_ROMANEIO FROM NOVRA_MAT.NOTA_SAIDA NS2\n"
    "                                  WHERE NS2.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 15))\n"
    " ORDER BY R.SEQUENCIAL_ROMANEIO DESC, NS.NOTA_SAIDA";

// Gives one row per distinct address of the carrier. The company is joined by the parameter alone,
// so its sender and name repeat on each row, and a company that is not found leaves no rows at
// all, just like a carrier with no address.
const char *const kDadosEmailTransp =
    "SELECT /*PRG#4233*/ DISTINCT EE.EMAIL DESTINO, E.MAIL_FATURAMENTO_SAIDA REMETENTE, E.RAZAO_SOCIAL\n"
    "  FROM NOVRA_VEN.TRANSPORTADORA T\n"
    "  JOIN NOVRA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE\n"
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :codigo_empresa\n"
    " WHERE T.SEQUENCIAL_TRANSPORTADORA = :sequencial_transportadora";

}  // namespace

// --- Carriers' e-mail ------------------------------------------------------------------------

void TF_eDoc::EnviarEmailTransportadora(TQuery *selecao)
{
    // Key 15 is emptied first so that numbers from an earlier run do not bring their load lists
    // back. Only notes in situation A are then put in.
    LimpaClausulaIn(15);
    // This walk moves the caller's own cursor and leaves it at the end of the selection.
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A"))
            InsereClausulaIn(15, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    // With no authorised note, or no carrier that wants the e-mail, the query is empty and the
    // method ends without a log line.
    auto q = abre(this, QString::fromLatin1(kTransportadora), {});
    if (q->IsEmpty())
        return;
    exibirLog(QStringLiteral("Enviando e-mail para Transportadora ..."), clr::clBlack);
    // Each pass builds one message and moves q past the notes it lists. The inner loop does that
    // moving, so this loop has no Next of its own.
    while (!q->Eof()) {
        // One e-mail: up to ten notes of one load list. Its company, sender and key are those of
        // that load list's notes.
        const QVariant romaneio = q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
        // These values are copied out now because the inner loop moves q, after which its current
        // row may belong to another load list or be past the end.
        const QVariant transportadora = q->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value();
        const QVariant empresa = q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
        const QVariant chave = q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value();
        // The template belongs to the carrier, so it is read again for each message. An empty
        // result is tolerated until the notes have been consumed below.
        auto modelo = abre(this, QStringLiteral("SELECT ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO FROM NOVRA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO"),
                               {{QStringLiteral("ID_AUTO_TEXTO"), q->FieldByName(QStringLiteral("ID_AUTO_TEXTO"))->Value()}});
        auto dados = abre(this, QString::fromLatin1(kDadosEmailTransp),
                              {{QStringLiteral("codigo_empresa"), empresa}, {QStringLiteral("sequencial_transportadora"), transportadora}});
        // Fills the placeholders from the current row of q, so it must run before the inner loop
        // moves on. If it ran later, the plate and carrier name could come from the next load
        // list. With no address row the company name becomes empty text.
        auto variaveis = [&](QString texto) {
            texto = substitui(texto, QStringLiteral("<placa_veiculo>"), q->FieldByName(QStringLiteral("PLACA_VEICULO"))->AsString());
            texto = substitui(texto, QStringLiteral("<sequencial_romaneio>"), numero(romaneio));
            texto = substitui(texto, QStringLiteral("<razao_social_empresa>"), dados->IsEmpty() ? QString() : dados->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
            return substitui(texto, QStringLiteral("<razao_social_transportadora>"), q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
        };
        const QString assunto = modelo->IsEmpty() ? QString() : variaveis(modelo->FieldByName(QStringLiteral("ASSUNTO"))->AsString());
        QString corpo = modelo->IsEmpty() ? QString() : variaveis(modelo->FieldByName(QStringLiteral("MENSAGEM"))->AsString());
        QString lista;
        int contador = 0;
        // Takes notes until the load list changes, ten are listed or the rows end. A list of 23
        // notes thus gives three messages with 10, 10 and 3 notes; the outer loop resumes at the
        // row where this one stopped. Eof is tested first so that no field is compared past the
        // end.
        while (!q->Eof() && q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value() == romaneio && contador < 10) {
            lista += QStringLiteral("     Pedido: ") + q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString() + QStringLiteral("\r\n") +
                     QStringLiteral("     Nota: ") + q->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() + QStringLiteral("\r\n") +
                     QStringLiteral("     Data: ") + q->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral("\r\n") + QStringLiteral("     Chave de Acesso: ") + q->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString() +
                     QStringLiteral("\r\n") + QStringLiteral("     Peso Bruto: ") + q->FieldByName(QStringLiteral("PESO_BRUTO"))->AsString() +
                     QStringLiteral(" Kg \r\n") + QStringLiteral("     Valor Total: R$ ") + q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString() +
                     QStringLiteral("\r\n\r\n");
            ++contador;
            q->Next();
        }
        // The mark is added only if the next row is still the same load list. With 23 notes the
        // first two messages carry it and the third does not; with exactly 20, the second message
        // has ten notes but no mark, since q already stands on another list or at the end.
        if (contador == 10 && !q->Eof() && q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value() == romaneio)
            lista += QStringLiteral("CONTINUE...");
        // The list can only go in after the loop has built it. It is put in the body alone, so the
        // placeholder is not filled if it appears in the subject.
        corpo = substitui(corpo, QStringLiteral("<lista_dados_notas>"), lista);
        // Tested only here, after q has moved on. A continue placed before the inner loop would
        // meet the same row again and never end.
        if (modelo->IsEmpty()) {
            exibirLog(QStringLiteral("Texto de E-mail da Transportadora (") + numero(transportadora) + QStringLiteral(") não configurado!"), clr::clBlack);
            continue;
        }
        // The same rule applies to missing addresses. The line is logged per message, so a load
        // list of 23 notes shows it three times.
        if (dados->IsEmpty()) {
            exibirLog(QStringLiteral("Nenhum e-mail da Transportadora (") + numero(transportadora) + QStringLiteral(") configurado!"), clr::clBlack);
            continue;
        }
        bool enviado = false;
        // Queues one notification row per address, all with the same subject and body. The try
        // stands inside the loop, so an address that fails does not keep the others from being
        // queued.
        for (dados->First(); !dados->Eof(); dados->Next()) {
            try {
                TQuery ins(this);
                ins.SetDatabaseName(QStringLiteral("Data_Base"));
                // The row goes in with ENVIADO at 0; this method only queues and sends no mail
                // itself. The COMMIT in the block makes each row final on its own, so a later
                // failure does not undo the addresses already queued.
                ins.SQL.SetText(QStringLiteral(
                    "BEGIN INSERT INTO NOVRA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE, "
                    "DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) VALUES (:ID, :PROCESSO, TRUNC(SYSDATE), TRIM(USER), 'E', "
                    ":REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'NOVRA_NFE.NOTA_FISCAL', :CHAVE, :CODIGO_EMPRESA); COMMIT; END;"));
                ins.ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA.SQ_NOTIFICACAO")));
                ins.ParamByName(QStringLiteral("PROCESSO"))->SetValue(modelo->FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->Value());
                ins.ParamByName(QStringLiteral("REMETENTE"))->SetAsString(dados->FieldByName(QStringLiteral("REMETENTE"))->AsString());
                ins.ParamByName(QStringLiteral("DESTINATARIO"))->SetAsString(dados->FieldByName(QStringLiteral("DESTINO"))->AsString());
                ins.ParamByName(QStringLiteral("ASSUNTO"))->SetAsString(assunto);
                ins.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(corpo);
                // The key is the first note of this message, not of the load list: the second
                // message of a long list carries the id of its eleventh note.
                ins.ParamByName(QStringLiteral("CHAVE"))->SetAsString(numero(chave));
                ins.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
                ins.ExecSQL();
                enviado = true;
            } catch (const EAbort &) {
                // An abort leaves the whole method instead of being logged as one bad address.
                // This handler has to stay ahead of the general one, since handlers are tried in
                // order.
                throw;
            } catch (const std::exception &) {
                exibirLog(QStringLiteral("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"), clr::clBlack);
            }
        }
        // One queued address is enough for this line, even if others failed and were logged above.
        if (enviado)
            exibirLog(QStringLiteral("E-mail do Romaneio (") + numero(romaneio) + QStringLiteral(") enviado para Transportadora (") + numero(transportadora) +
                          QStringLiteral(")."),
                      clr::clBlack);
    }
    exibirLog(QStringLiteral("Envio de email para Transportadora finalizado."), clr::clBlack);
}

// --- Supplier payment ------------------------------------------------------------------------

namespace {

// The notes of the selection that are supplier-payment sales (only the authorised ones on request).
std::unique_ptr<TQuery> notasSupplierPay(QObject *dono, bool autorizadas)
{
    // Reads the selection from key 1, which must be filled before the call. With the parameter at
    // 0 its condition holds for every note; with 1 only situation A passes. Orders without a
    // supplier transaction code are left out. Callers read the columns by position, the id at 0
    // and the document number at 1, so their order has to stay.
    return abre(dono,
                    QStringLiteral("SELECT /*PRG#4235*/ NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                                   "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                                   "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                                   " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                   "   AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL\n"
                                   "   AND (:filtrarAutorizada = 0 OR NF.SITUACAO = 'A')\n"
                                   " ORDER BY NF.NUMERO_DOCUMENTO"),
                    {{QStringLiteral("filtrarAutorizada"), autorizadas ? 1 : 0}});
}

// Runs one package procedure for one note and commits in the same block. If the procedure raises
// an error the COMMIT is not reached and the exception goes to the caller, which decides whether
// to stop or go on.
void chamaSupplierPay(QObject *dono, const char *procedimento, const QVariant &nota)
{
    TQuery q(dono);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // A procedure name cannot be a bind parameter, so it is placed in the text, while the note id
    // is bound. For "enviarfaturamento" the call becomes
    // novra_ven.pkg_supplier_pay.enviarfaturamento(...). Pass only fixed names from the code here,
    // since the text is run as it stands.
    q.SQL.SetText(QStringLiteral("BEGIN novra_ven.pkg_supplier_pay.%1(p_id_nota_fiscal => :id_nota_fiscal); COMMIT; END;").arg(QString::fromLatin1(procedimento)));
    q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetValue(nota);
    q.ExecSQL();
}

}  // namespace

// Checks the selected notes in any situation, hence the false. Unlike passoSupplierPay, the first
// refusal is thrown, so the caller stops and the notes after it are not checked; those before it
// have already been committed.
void TF_eDoc::validarPreAutorizacoesSupplierPay()
{
    auto q = notasSupplierPay(this, false);
    for (; !q->Eof(); q->Next()) {
        exibirLog(QStringLiteral("Supplier Pay - Validando Pré-Autorizações... NFe ") + q->Fields(1)->AsString(), clr::clBlack);
        try {
            chamaSupplierPay(this, "revalidarpreautorizacao", q->Fields(0)->Value());
        } catch (const std::exception &e) {
            // The database text goes through MensagemErroPKG before it is thrown on as the message
            // the caller gets.
            throw Exception(MensagemErroPKG(QString::fromUtf8(e.what())));
        }
        exibirLog(QString(), clr::clBlack);
        exibirLog(QStringLiteral("Supplier Pay - Pré-Autorizações - Ok"), QColor(0, 128, 0));
    }
}

// Shared loop of the billing and payment-slip steps: it runs the given procedure on each
// authorised note of the selection and logs the start and end texts around it. An empty selection
// does nothing and logs nothing.
void TF_eDoc::passoSupplierPay(const char *procedimento, const QString &inicio, const QString &fim)
{
    auto q = notasSupplierPay(this, true);
    for (; !q->Eof(); q->Next()) {
        exibirLog(inicio + QStringLiteral(" NFe ") + q->Fields(1)->AsString(), clr::clBlack);
        try {
            chamaSupplierPay(this, procedimento, q->Fields(0)->Value());
            // Logged inside the try, so the success text appears only once the procedure has
            // returned without an error.
            exibirLog(fim, QColor(0, 128, 0));
        } catch (const EAbort &) {
            // An abort ends the loop for all remaining notes and leaves the current note's
            // situation unchanged, unlike a refusal, which is handled below.
            throw;
        } catch (const std::exception &e) {
            // One note refused does not stop the others: it goes back to processing.
            setarSituacaoNFeProcessamento(q->Fields(0)->AsFloat());
            exibirLog(MensagemErroPKG(QString::fromUtf8(e.what())), clr::clRed);
        }
    }
}

void TF_eDoc::enviarFaturamentoSupplierPay()
{
    // The first argument is the procedure's name inside the package and is placed in the SQL as it
    // stands; the other two are only log texts.
    passoSupplierPay("enviarfaturamento", QStringLiteral("Supplier Pay - Enviando Faturamento ..."), QStringLiteral("Supplier Pay - Faturamento OK"));
}

void TF_eDoc::solicitarBoletosSupplierPay()
{
    passoSupplierPay("solicitarboletos", QStringLiteral("Supplier Pay - Solicitando Boletos ..."), QStringLiteral("Supplier Pay - Boletos Ok"));
}

// Cancels the billing of one note and needs no selection list, since the id comes straight from
// the caller. A refusal is thrown rather than only logged, so the caller can stop.
void TF_eDoc::cancelarSupplierPay(double id_nota_fiscal)
{
    // The query is the guard: it returns a row only for a note with a supplier transaction code, a
    // cancellation date of its own and no supplier cancellation date yet. Anything else returns
    // quietly, so the method can be called for notes that have nothing to do with supplier
    // payment.
    auto q = abre(this,
                      QStringLiteral("SELECT /*PRG#4235*/ NF.ID_NOTA_FISCAL FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                                     "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                                     "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                                     " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL\n"
                                     "   AND NF.SUPPLIER_PAY_DATA_CANCELADA IS NULL AND NF.DATA_CANCELAMENTO IS NOT NULL"),
                      {{QStringLiteral("id_nota_fiscal"), id_nota_fiscal}});
    if (q->IsEmpty())
        return;
    exibirLog(QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."), clr::clBlack);
    try {
        chamaSupplierPay(this, "cancelarfaturamento", id_nota_fiscal);
    } catch (const std::exception &e) {
        // Done before the throw, which leaves the method at once; placed after it, the note would
        // keep its situation.
        setarSituacaoNFeProcessamento(id_nota_fiscal);
        throw Exception(MensagemErroPKG(QString::fromUtf8(e.what())));
    }
    exibirLog(QStringLiteral("Supplier Pay - Cancelamento Ok"), QColor(0, 128, 0));
}

// --- Trip monitoring and traceability --------------------------------------------------------

IIntegracaoViagem &TF_eDoc::viagem() { return integracaoViagem ? *integracaoViagem : IntegracaoViagemPadrao(); }

// Q_RomaneioEnvioXMLMonitoramento: the load lists of the selected notes.
std::unique_ptr<TQuery> TF_eDoc::romaneiosMonitoramento()
{
    // For a transshipment load the number returned is that of the master list: list 120 with
    // master 100 gives 100, and without a master it stays 120. The two counts still look at the
    // notes of list 120 itself. Callers read the columns by position, so a column added in the
    // middle would shift their tests. A null status reads as P, and a list without a carrier reads
    // as not monitored.
    return abre(this,
                QStringLiteral("SELECT /*PRG#4235*/ NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0) UTILIZA_SISTEMA_MONITORAMENTO,\n"
                               "       CASE WHEN NVL(R.TRANSBORDO_CARGA, 0) = 1 THEN NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)\n"
                               "            ELSE R.SEQUENCIAL_ROMANEIO END SEQUENCIAL_ROMANEIO,\n"
                               "       (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA X WHERE X.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
                               "           AND (X.SITUACAO = 'G' OR X.SITUACAO IS NULL)) POSSUI_NOTA_PENDENTES,\n"
                               "       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO,\n"
                               "       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO,\n"
                               "       (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA X WHERE X.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
                               "           AND X.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,\n"
                               "       R.PROTOCOLO_ENVIO_MONI\n"
                               "  FROM NOVRA_VEN.ROMANEIO R\n"
                               "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
                               " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT NS.SEQUENCIAL_ROMANEIO FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                               "                                  WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1))\n"
                               " ORDER BY R.SEQUENCIAL_ROMANEIO"),
                {});
}

// Company of the current row in the active tab, or 0 when there is no query, it is closed or it
// has no rows. The tests run in that order so that a null pointer or a closed query is not read.
double TF_eDoc::empresaAbaAtiva()
{
    TQuery *aba = queryAbaAtiva();
    return aba && aba->Active() && !aba->IsEmpty() ? aba->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() : 0;
}

void TF_eDoc::BtnMonitoramentoClick(QObject *)
{
    // Covers a call to the handler that does not come from a click, where the disabled button
    // alone would not stop it.
    if (!btnMonitoramento->isEnabled())
        return;
    if (MessageBox(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        enviarXMLMonitoramentoViagem();
}

// Sends the trip of each suitable load list in turn and writes the progress to RichProgresso. The
// company is read once at the start and used for all of them.
void TF_eDoc::enviarXMLMonitoramentoViagem()
{
    using U_IntegracaoMonitoramento::AdicionaLinhaLog;
    const double empresa = empresaAbaAtiva();
    auto q = romaneiosMonitoramento();
    for (; !q->Eof(); q->Next()) {
        // A list is sent only if its carrier uses monitoring, no note is pending and its status is
        // P. One note in situation G or with none makes the count 1 and holds back the whole list,
        // even if the other notes are ready. Skipped lists leave no log line.
        if (q->Fields(0)->AsInteger() != 1 || q->Fields(2)->AsInteger() > 0 || q->Fields(3)->AsString() != QLatin1String("P"))
            continue;
        const QString romaneio = numero(q->Fields(1)->Value());
        AdicionaLinhaLog(RichProgresso, QStringLiteral(" "), clr::clBlack);
        AdicionaLinhaLog(RichProgresso, QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: ") + romaneio, clr::clBlack);
        try {
            QString xmlEnvio, xmlRetorno, mensagem;
            // Starts at -1 so that a call that returns without setting a protocol counts as
            // refused. Values below 1 are failures explained by mensagem; 1 and above are
            // successes.
            int protocolo = -1;
            viagem().EnviaViagemMonitoramento(xmlEnvio, xmlRetorno, protocolo, empresa, q->Fields(1)->AsFloat(), true, mensagem);
            if (protocolo < 1) {
                AdicionaLinhaLog(RichProgresso, QStringLiteral("Erro: ") + mensagem, clr::clRed);
            } else {
                AdicionaLinhaLog(RichProgresso, QStringLiteral("Envio do XML Concluído!"), QColor(0, 128, 0));
                AdicionaLinhaLog(RichProgresso, mensagem, QColor(0, 128, 0));
            }
        } catch (const EAbort &) {
            // An abort stops the remaining load lists, whereas the handler below logs the error
            // and lets the loop go on to the next.
            throw;
        } catch (const std::exception &e) {
            AdicionaLinhaLog(RichProgresso,
                             QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + romaneio + QStringLiteral(". Erro: ") +
                                 QString::fromUtf8(e.what()),
                             clr::clRed);
        }
    }
}

// Counterpart of the sending: it goes through the same load lists but picks those already past
// status P, and one failure does not stop the others.
void TF_eDoc::cancelarIntegracaoViagemMonitoramento()
{
    using U_IntegracaoMonitoramento::AdicionaLinhaLog;
    const double empresa = empresaAbaAtiva();
    auto q = romaneiosMonitoramento();
    for (; !q->Eof(); q->Next()) {
        const QString status = q->Fields(3)->AsString();
        // Needs a monitored carrier, status A or M, no pending note and no note left in situation
        // I. With four notes of which one is still I, the count is 1 and the trip is kept; it is
        // cancelled only when that count falls to 0. A list with null status reads as P and is
        // skipped.
        if (q->Fields(0)->AsInteger() != 1 || q->Fields(2)->AsInteger() > 0 || (status != QLatin1String("A") && status != QLatin1String("M"))
            || q->Fields(5)->AsInteger() > 0)
            continue;
        const QString romaneio = numero(q->Fields(1)->Value());
        AdicionaLinhaLog(RichProgresso, QString(), clr::clBlack);
        AdicionaLinhaLog(RichProgresso, QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), clr::clBlack);
        try {
            QString xmlRetorno, mensagem;
            int protocolo = -1;
            // Identifies the trip by the protocol stored on the load list (column 6) together with
            // its number, passed here as text. The new protocol comes back in protocolo and is
            // judged as in the sending: below 1 is an error.
            viagem().CancelaViagemMonitoramento(q->Fields(6)->AsInteger(), romaneio, QString(), empresa, xmlRetorno, protocolo, true, mensagem);
            if (protocolo < 1) {
                AdicionaLinhaLog(RichProgresso, QStringLiteral("Erro: ") + mensagem, clr::clRed);
            } else {
                AdicionaLinhaLog(RichProgresso, QStringLiteral("Integração Viagem Cancelada! ") + mensagem, QColor(0, 128, 0));
                AdicionaLinhaLog(RichProgresso, mensagem, QColor(0, 128, 0));
            }
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            AdicionaLinhaLog(RichProgresso,
                             QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + romaneio + QStringLiteral(". Erro: ") +
                                 QString::fromUtf8(e.what()),
                             clr::clRed);
        }
    }
}

// Sends each load list once to the traceability service through viagem(), so an integration set on
// the form is used in place of the default one.
void TF_eDoc::enviarXMLSafeTrace()
{
    using WSIntegracaoSafeTrace::AdicionaLinhaLog;
    const double empresa = empresaAbaAtiva();
    auto q = abre(this,
                  QStringLiteral("SELECT /*PRG#4235*/ DISTINCT NS.SEQUENCIAL_ROMANEIO FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                 "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                                 " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                 "   AND NS.SITUACAO = 'I' AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1\n"
                                 " ORDER BY NS.SEQUENCIAL_ROMANEIO"),
                  {});
    for (; !q->Eof(); q->Next()) {
        AdicionaLinhaLog(RichProgresso, QStringLiteral(" "), clr::clBlack);
        AdicionaLinhaLog(RichProgresso, QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: ") + numero(q->Fields(0)->Value()),
                         clr::clBlack);
        try {
            QString xml;
            viagem().EnviaRomaneioSafeTrace(xml, true, empresa, q->Fields(0)->AsFloat());
            // Reached only if the sending did not throw, since this call gives back no protocol to
            // test.
            AdicionaLinhaLog(RichProgresso, QStringLiteral("Envio do XML Concluído!"), QColor(0, 128, 0));
        } catch (const EAbort &) {
            // Kept apart from the handler below, which drops the error and moves on; an abort must
            // still end the whole run.
            throw;
        } catch (const std::exception &) {
            // A failing load list does not stop the next (the export queued its warning e-mail).
        }
    }
}
