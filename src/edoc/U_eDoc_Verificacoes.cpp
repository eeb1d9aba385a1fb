// The workspace's opening check of the service, the communication panel, the certificate
// expiry, the automatic numbering, and the small checks and controls of the workspace.
#include "edoc/U_eDoc.h"
#include "sys/TempFiles.h"
#include "vcl/Clipbrd.h"

#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QDir>
#include <cmath>

namespace {

// Runs a one-value query on Data_Base and returns the first column of the first row. No row gives
// an invalid QVariant, which isNull() reports just like a null column and toInt() reads as 0; the
// callers below lean on both. Parameter names are passed without the colon.
QVariant escalar(QObject *dono, const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    TQuery q(dono);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The text has to be set before the loop, since the parameters looked up by name are those
    // found in it.
    q.SQL.SetText(sql);
    for (const auto &p : parametros)
        q.ParamByName(p.first)->SetValue(p.second);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

}  // namespace

// --- Opening check and communication panel ------------------------------------------------

void TF_eDoc::verificarModoManager()
{
    // Both requests and the status refresh share one handler, so an exception from any of them
    // ends with the workspace showing the failure panel.
    try {
        QString modo = QStringLiteral("NORMAL");
        if (abaCTeAtiva()) {
            // The reply is dropped: the request only has to go through, and the mode itself is
            // read by the next call.
            managerGet(QStringLiteral("cte/modo"));
            modo = retornaModoCTe();
        } else {
            managerGet(QStringLiteral("nfe/modo"));
        }
        // Hiding the panel also brings the buttons and groups back, so a successful check undoes
        // an earlier failed one.
        exibirFalhaComunicacao(false, QString());
        // In contingency the status would put the mode back to what the service shows.
        if (!abaCTeAtiva() || modo == QLatin1String("NORMAL"))
            atualizarStatusFacade();
    } catch (const std::exception &e) {
        FSemControle = true;
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
        // This text has 78 characters, so it gets the large centred layout.
        exibirFalhaComunicacao(true, QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo."));
    }
}

// Looks for an expiry notice inside a service reply and has a side effect either way: a match
// raises the panel and disables the buttons, while no match hides the panel and clears whatever
// failure it was showing.
bool TF_eDoc::certificadoVencido(const QString &resposta)
{
    // The search runs on an upper-case copy, but the position is applied to the original reply, so
    // the notice keeps its own casing.
    const int i = int(resposta.toUpper().indexOf(QLatin1String("CERTIFICADO VENCIDO EM")));
    if (i >= 0) {
        // The searched phrase takes 22 of the 43 characters, leaving 21 for what follows it; a
        // shorter reply just yields what is there. With the 9-character prefix the text stays
        // within 52, below the limit for small type.
        exibirFalhaComunicacao(true, QStringLiteral("Atenção! ") + resposta.mid(i, 43));
        return true;
    }
    exibirFalhaComunicacao(false, QString());
    return false;
}

// Switches the workspace between two exclusive states: panel visible with buttons and groups off,
// or the reverse. The text is laid out even when hiding, so an empty one replaces the old message.
void TF_eDoc::exibirFalhaComunicacao(bool mostrar, const QString &texto)
{
    QFont fonte = MemoMensagemFalhaComunicacao->font();
    QTextOption opcao = MemoMensagemFalhaComunicacao->document()->defaultTextOption();
    // A text of 99 characters still gets the large bold centred type; from 100 on it goes small
    // and left-aligned to fit.
    if (texto.size() > 99) {
        fonte.setPointSize(8);
        fonte.setBold(false);
        opcao.setAlignment(Qt::AlignLeft);
        MemoMensagemFalhaComunicacao->document()->setDefaultTextOption(opcao);
        MemoMensagemFalhaComunicacao->setFont(fonte);
        MemoMensagemFalhaComunicacao->SetText(texto);
    } else {
        fonte.setPointSize(12);
        fonte.setBold(true);
        opcao.setAlignment(Qt::AlignHCenter);
        MemoMensagemFalhaComunicacao->document()->setDefaultTextOption(opcao);
        MemoMensagemFalhaComunicacao->setFont(fonte);
        // The two line breaks push a short message down from the top edge of the memo.
        MemoMensagemFalhaComunicacao->SetText(QStringLiteral("\n\n") + texto);
    }
    pnlStatusComunicacaoManager->setVisible(mostrar);
    habilitarBotoes(!mostrar, true);
    GroupBoxProgresso->setVisible(!mostrar);
    GroupBoxEdoc->setVisible(!mostrar);
}

// --- Certificate, automatic numbering, temporary folder -----------------------------------

void TF_eDoc::VerificaVencimentoCertificado(const QString &tipo)
{
    // Cleared first so that a warning from an earlier call does not survive when this one finds
    // nothing to warn about or fails.
    lblInfoCertificado->SetCaption(QString());
    try {
        const double dias = Q_Parametros->FieldByName(QStringLiteral("QTD_DIAS_NOTIFICACAO"))->AsFloat();
        const QString grupo = Q_Parametros->FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString();
        const QString cnpj = Q_Parametros->FieldByName(QStringLiteral("CNPJ"))->AsString();
        const QString cidade = Q_Parametros->FieldByName(QStringLiteral("CIDADE"))->AsString();
        QString caminho = tipo + QStringLiteral("/modo?GETVENCIMENTOCERTIFICADO");
        // Only the nfse request carries the city; the other types are identified by group and CNPJ
        // alone.
        if (tipo == QLatin1String("nfse"))
            caminho += QStringLiteral("&nomecidade=") + CodificaURL(cidade);
        caminho += QStringLiteral("&Grupo=") + CodificaURL(grupo) + QStringLiteral("&CNPJ=") + CodificaURL(cnpj);
        const QString resposta = managerGet(caminho);
        validaException(resposta);
        if (resposta.isEmpty()) {
            lblInfoCertificado->SetCaption(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        lblInfoDataCertificado->SetCaption(resposta);
        // The database counts the days, with both sides truncated to midnight: an expiry at 00:10
        // tomorrow seen at 23:50 today gives 1, not 0. A reply in another date format makes
        // to_date fail and ends in the handler below.
        const QVariant restam = escalar(this,
                                        QStringLiteral(" select (trunc (to_date (:data,'DD/MM/YYYY HH24:MI:SS')) - trunc(sysdate)) Dias ") +
                                            QStringLiteral("   from dual "),
                                        {{QStringLiteral("data"), resposta.trimmed()}});
        // A reply made only of blanks passes the empty test above but trims to nothing, which
        // Oracle treats as null.
        if (restam.isNull())
            throw Exception(QStringLiteral("Data de validade inválida: %1").arg(resposta));
        const double d = restam.toDouble();
        QString aviso;
        // The upper bound is exclusive: with 30 notice days, 29 left gives a warning and 30 gives
        // none. Zero and negative counts warn whatever the parameter says.
        if (d > 0 && d < dias)
            aviso = QStringLiteral("Faltam ") + QString::number(qint64(std::llround(d))) + QStringLiteral(" Dia(s) para vencer o Certificado Digital!");
        else if (d == 0)
            aviso = QStringLiteral("O Certificado Digital Vence Hoje!");
        else if (d < 0)
            aviso = QStringLiteral("O Certificado Digital expirou!");
        if (!aviso.isEmpty()) {
            lblInfoCertificado->SetCaption(aviso);
            lblInfoDataCertificado->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        }
    } catch (const std::exception &e) {
        // The failure stops here with a message box, so the caller carries on as after a normal
        // check.
        MessageBox(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!\r") + QString::fromUtf8(e.what()),
                   Caption(), MB_OK | MB_ICONERROR);
    }
}

// Reads one key from the service configuration. The result stays empty for a type outside the list
// or when the key is absent, so the caller must treat empty as "no answer".
void TF_eDoc::consultarNumeroAutomatico(const QString &tipo, QString &valor)
{
    valor.clear();
    // The comparison is case-sensitive and expects upper case; the request path uses the
    // lower-case form, so NFE asks for nfe/modo.
    static const QStringList tipos = {QStringLiteral("NFCE"), QStringLiteral("NFE"), QStringLiteral("MDFE"), QStringLiteral("CTE")};
    if (!tipos.contains(tipo))
        return;
    const QString resposta = managerGet(tipo.toLower() + QStringLiteral("/modo?GetConfig=1"));
    // The pair \r\n comes first in the alternation so that a Windows line end counts as one break.
    for (const QString &linha : resposta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const int eq = int(linha.indexOf(QLatin1Char('=')));
        // The key must match exactly, without surrounding spaces. The first match wins, and
        // everything after the first equals sign is the value, further equals signs included.
        if (eq > 0 && linha.left(eq) == QLatin1String("NumeroAutomatico")) {
            valor = linha.mid(eq + 1);
            return;
        }
    }
}

QString TF_eDoc::GetNomeDiretorioTemp() const
{
    // The slash is added so that callers can append a file name directly.
    return sys::privateTempDir() + QLatin1Char('/');
}

// --- Purchase-order guides and slaughter tallies ------------------------------------------

bool TF_eDoc::verificaGuiaRecolhimento(double codigo_empresa, double id_ordem_compra_gado)
{
    const QVariant informar = escalar(this,
                                      QStringLiteral("SELECT /*PRG#4225*/ NVL(INFORMAR_GUIA_RECOLHIMENTO, 0) FROM NOVRA_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                                                     "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                      {{QStringLiteral("CODIGO_EMPRESA"), codigo_empresa}});
    // A company without a parameter row and one with a null flag both read as 0, and the guides
    // are then not queried.
    if (informar.toInt() != 1)
        return false;
    // COUNT on the column skips guides whose number is null, so only numbered ones make the result
    // true.
    const QVariant guias = escalar(this,
                                   QStringLiteral("SELECT /*PRG#4225*/ COUNT(NUMERO_GUIA) FROM NOVRA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS "
                                                  "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                                   {{QStringLiteral("ID_ORDEM_COMPRA_GADO"), id_ordem_compra_gado}});
    return guias.toInt() > 0;
}

// Follows the order through its settlement and lots to the slaughter tallies. One closed tally
// dated on its lot's slaughter day is enough; the other lots need not be closed.
bool TF_eDoc::apuracaoAbateFechada(double id_ordem_compra_gado)
{
    // The NVL on SITUACAO keeps rows where it is null: a bare comparison with 'A' would be unknown
    // and drop them.
    const QVariant n = escalar(this,
                               QStringLiteral("SELECT /*PRG#4238*/ COUNT(*) FROM NOVRA_PCP.SIGSIF_APURACAO_ABATE_LOTE SL\n"
                                              "  JOIN NOVRA_PCP.SIGSIF_APURACAO_ABATE S ON S.ID_SIGSIF_APURACAO_ABATE = SL.ID_SIGSIF_APURACAO_ABATE\n"
                                              "  JOIN NOVRA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = SL.ID_LOTE_ABATE\n"
                                              "  JOIN NOVRA_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE\n"
                                              "  JOIN NOVRA_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
                                              " WHERE A.ID_ORDEM_COMPRA_GADO = :ID\n"
                                              "   AND S.FECHAMENTO_DATA IS NOT NULL AND NVL(S.SITUACAO, ' ') <> 'A'\n"
                                              "   AND TRUNC(S.DATA_ABATE) = TRUNC(LA.DATA_ABATE)"),
                               {{QStringLiteral("ID"), id_ordem_compra_gado}});
    return n.toInt() > 0;
}

// --- Billing-date control -----------------------------------------------------------------

void TF_eDoc::verificarDataFaturamento()
{
    if (vParametroDataFaturamento != 1 || !Q_Romaneio->Active())
        return;
    const int n = Q_Romaneio->rowCount();
    TField *forma = Q_Romaneio->FieldByName(QStringLiteral("FORMA_EMISSAO"));
    TField *saida = Q_Romaneio->FieldByName(QStringLiteral("DATA_SAIDA_ENTRADA"));
    // Rows are read by index, which leaves the current record of the query where the user had it.
    // The first refused row aborts the loop through EAbort.
    for (int r = 0; r < n; ++r) {
        if (Q_Romaneio->rowValue(r, forma->Index()).toInt() != 1)
            continue;
        const QVariant v = Q_Romaneio->rowValue(r, saida->Index());
        // A null date becomes an empty text, which the validation refuses as an invalid date once
        // the billing date itself is found open.
        const QString texto = v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        validaDataFaturamento(vDataFaturamento, texto, vCodigoEmpresa);
    }
}

void TF_eDoc::validaDataFaturamento(const QString &dataFaturamento, const QString &dataSaida, int codigoEmpresa)
{
    // Never returns: it shows the message and throws, so each check below can assume that the
    // earlier ones passed.
    auto recusa = [this](const QString &texto) {
        MessageBox(texto, Caption(), MB_OK | MB_ICONERROR);
        throw EAbort();
    };
    // Only the first ten characters count, so a time after the date is ignored.
    const QDate faturamento = QDate::fromString(dataFaturamento.left(10), QStringLiteral("dd/MM/yyyy"));
    const QVariant situacao = escalar(this,
                                      QStringLiteral("SELECT /*PRG#4232*/ SITUACAO FROM NOVRA_FIS.CONTROLE_DATA_FATURAMENTO "
                                                     "WHERE TRUNC(DATA_FATURAMENTO) = :DATA AND CODIGO_EMPRESA = :EMPRESA"),
                                      {{QStringLiteral("DATA"), QDateTime(faturamento, QTime(0, 0))}, {QStringLiteral("EMPRESA"), codigoEmpresa}});
    const QString s = situacao.toString().trimmed();
    // A date with no control row gives an empty status and is refused just like status P.
    if (s.isEmpty() || s == QLatin1String("P"))
        recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! "));
    if (s == QLatin1String("F"))
        recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! "));
    const QDate saida = QDate::fromString(dataSaida.left(10), QStringLiteral("dd/MM/yyyy"));
    // Together with the next check this lets only equal dates through: for billing on 10/05, an
    // exit on 09/05 or an unreadable one stops here, and 11/05 stops below.
    if (!saida.isValid() || saida < faturamento)
        recusa(QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela principal! (Data Saída Nota: ") +
               dataSaida + QStringLiteral(" Data de Faturamento: ") + dataFaturamento + QLatin1Char(')'));
    if (saida > faturamento)
        recusa(QStringLiteral("A Data Movimento ") + dataSaida + QStringLiteral(" maior que a Data do Faturamento ") + dataFaturamento);
}

// --- EPEC control timer, FS-DA permission, printer, access key, grid export ---------------

void TF_eDoc::HabilitarControleContingenciaEPEC(bool habilitar)
{
    // Parameters already open are used as they are; otherwise they are opened for the company of
    // the active tab's current row, or with a null company when there is none.
    if (!Q_Parametros->Active()) {
        TQuery *q = queryAbaAtiva();
        Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))
            ->SetValue(q && q->Active() && !q->IsEmpty() ? q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant());
        Q_Parametros->Open();
    }
    if (!Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("ATIVA_CONTROLE_EPEC"))->AsInteger() == 1) {
        const int intervalo = Q_Parametros->FieldByName(QStringLiteral("CONTROLE_EPEC_INTERVALO"))->AsInteger();
        // A zero interval aborts the caller with the timer stopped, and this is tested even when
        // the call was meant to switch the control off.
        if (intervalo == 0) {
            TimerStandBy->SetEnabled(false);
            MessageBox(QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor Verique!"), Caption(),
                       MB_OK | MB_ICONWARNING);
            throw EAbort();
        }
        // The parameter is in minutes and the timer in milliseconds: 5 becomes 300000.
        TimerStandBy->SetInterval(intervalo * 60000);
        TimerStandBy->SetEnabled(habilitar);
    } else {
        TimerStandBy->SetEnabled(false);
    }
}

// A null permission counts as granted through the NVL, but a company with no parameter row is
// denied.
bool TF_eDoc::permiteContingenciaFSDA(double codigo_empresa)
{
    const QVariant v = escalar(this,
                               QStringLiteral(" SELECT nvl(permite_contigencia_FSDA,1) permite_contigencia_FSDA  FROM NOVRA_VEN.PARAMETROS "
                                              "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                               {{QStringLiteral("CODIGO_EMPRESA"), codigo_empresa}});
    return !v.isNull() && v.toInt() == 1;
}

void TF_eDoc::atualizaPermiteFsda()
{
    TQuery *q = queryAbaAtiva();
    // Without a current row on the active tab the permission is off. The value kept here decides
    // whether desabilitarItemCombo does anything.
    vPermiteContigenciaFSDA = q && q->Active() && !q->IsEmpty() && permiteContingenciaFSDA(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
}

// Marks an entry as disabled while FS-DA is not permitted. It only works one way: nothing here
// removes the mark or the suffix.
void TF_eDoc::desabilitarItemCombo(TComboBox *combo, int indice, bool desabilitar)
{
    if (!combo || vPermiteContigenciaFSDA)
        return;
    // Item data 1 is the mark itself; testing it keeps a repeated call from appending the suffix
    // twice.
    if (indice < 0 || indice >= combo->count() || !desabilitar || combo->itemData(indice).toInt() == 1)
        return;
    // The selection is not moved; the Tag of -1 records that the entry being disabled is the
    // current one.
    if (combo->currentIndex() == indice)
        combo->Tag = -1;
    combo->setItemData(indice, 1);
    combo->setItemText(indice, combo->itemText(indice) + QStringLiteral(" (Desabilitado)"));
}

QString TF_eDoc::impressoraSelecionadaEDoc() const
{
    // Index 0 counts as no printer chosen, as does -1; both give an empty name.
    if (CheckUtilizaImpressaoEdoc->Checked() && ComboBoxImpressoras->currentIndex() > 0)
        return ComboBoxImpressoras->currentText();
    return QString();
}

void TF_eDoc::CopiarChaveAcesso1Click(QObject *)
{
    // With no current invoice the clipboard is overwritten with an empty text instead of keeping
    // its old content.
    const QString chave = Q_NFe->Active() && !Q_NFe->IsEmpty() ? Q_NFe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString() : QString();
    Clipboard()->SetAsText(chave);
}

void TF_eDoc::DBText4Click(QObject *) { ppChaveAcesso->popup(Mouse()->CursorPos()); }

void TF_eDoc::btnExportaRomaneioExcelClick(QObject *)
{
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        ExportaGridExcel(cxGrid2);
}

void TF_eDoc::carregarMotivosContingencia()
{
    // Emptied before the parameters are tested, so reloading does not duplicate entries and closed
    // parameters leave an empty list.
    comboMotivoContingencia->clear();
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty())
        return;
    // Blank pieces are skipped: "A; ;B;" yields just A and B.
    for (const QString &m : Q_Parametros->FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString().split(QLatin1Char(';')))
        if (const QString motivo = m.trimmed(); !motivo.isEmpty())
            comboMotivoContingencia->addItem(motivo);
    // A Qt combo selects the first item added to an empty list; resetting to -1 leaves the reason
    // unchosen until the user picks one.
    comboMotivoContingencia->setCurrentIndex(-1);
}
