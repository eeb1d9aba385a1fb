// The service's status, the emission mode list and its contingency reasons, "Atualiza" with its
// timer, the EPEC alert panel and the XML export of one NF-e.
#include "edoc/U_eDoc.h"
#include "net/Download.h"
#include "edoc/U_eDoc_Manager.h"

#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

// "|" and ";" separate the service's values; blanks are what the labels show.
QString limpa(QString s) { return s.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed(); }

// The text after `marcador` (and `pular` more characters) up to `fim`; the rest after the marker.
QString trecho(QString &resto, const QString &marcador, int pular, const QString &fim)
{
    // If the marker is missing, the result is empty and `resto` stays whole, so the next call can
    // still find its own marker.
    const int i = int(resto.indexOf(marcador));
    if (i < 0)
        return QString();
    // `resto` moves past the marker but keeps `fim`, which the next call may use as its marker;
    // calls must therefore follow the order of the text. From "AMBIENTE=X|MODOATUAL=NORMAL;SCAN=",
    // the first call returns "X" and leaves "X|MODOATUAL=NORMAL;SCAN=", from which the second
    // returns "NORMAL".
    resto = resto.mid(i + marcador.size() + pular);
    const int j = fim.isEmpty() ? -1 : int(resto.indexOf(fim));
    return limpa(j < 0 ? resto : resto.left(j));
}

}  // namespace

// --- Status ----------------------------------------------------------------------------------

void TF_eDoc::consultarStatusNFe()
{
    if (ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() == 5860)
        return;
    // The button doubles as a lock: it is switched off before the request, and calls are ignored
    // until something enables it again, normally the timer started below.
    if (!btnAtualizaStatus->isEnabled())
        return;
    // With FS-DA or EPEC chosen on the screen, the service is not asked at all.
    const QString modo = formaEmissaoNFe().descricao;
    if (modo == QLatin1String("FS-DA") || modo == QLatin1String("EPEC"))
        return;
    btnAtualizaStatus->setEnabled(false);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."), clr::clBlack);
    const QString resposta = managerGet(QStringLiteral("nfe/status"));
    if (resposta.toUpper().contains(QLatin1String("CERTIFICADO VENCIDO EM"))) {
        certificadoVencido(resposta);
        return;
    }
    // This must come before validarStatus: it rebuilds the list and puts it on "Normal", which
    // would wipe out the mode taken from the reply.
    carregarModosNFe();
    // When the service reports EPEC, validaException is skipped and the timer is stopped, so the
    // timer does not bring the button back.
    if (validarStatus(resposta) != QLatin1String("EPEC")) {
        validaException(resposta);
        TimerAtualizaStatus->SetEnabled(true);
    } else {
        TimerAtualizaStatus->SetEnabled(false);
    }
    RichProgresso->Clear();
}

// Splits the service's reply into the labels, moves the combo to the reported mode and returns
// that mode. EPEC comes back in capitals however it was written, because consultarStatusNFe
// compares it exactly; other modes are returned as received.
QString TF_eDoc::validarStatus(const QString &retorno)
{
    QString resto = retorno;
    resto.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    resto = resto.trimmed();
    lblAmbiente->SetCaption(trecho(resto, QStringLiteral("AMBIENTE="), 0, QStringLiteral("MODOATUAL")));
    const QString modo = trecho(resto, QStringLiteral("MODOATUAL="), 0, QStringLiteral("SCAN="));
    const QString m = modo.toUpper();
    // Keeps the combo from emitting signals while code, not the user, changes its index.
    QSignalBlocker bloqueio(comboModo);
    // The indexes rely on the order in which carregarModosNFe adds the entries. Both SVC variants
    // share position 2, and an unknown mode leaves the current index alone.
    if (m == QLatin1String("NORMAL"))
        comboModo->setCurrentIndex(0);
    else if (m == QLatin1String("FSDA") || m == QLatin1String("FS"))
        comboModo->setCurrentIndex(1);
    else if (m == QLatin1String("SVCAN") || m == QLatin1String("SVCRS"))
        comboModo->setCurrentIndex(2);
    else if (m == QLatin1String("EPEC"))
        comboModo->setCurrentIndex(3);
    // Tag remembers the last accepted index, to which comboModoChange returns when a blocked entry
    // is picked.
    comboModo->Tag = comboModo->currentIndex();
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() > 0);
    // The four characters right after the marker are dropped from the label, here and for
    // "NORMAL=" below.
    lblScan->SetCaption(trecho(resto, QStringLiteral("SCAN="), 4, QStringLiteral("NORMAL=")));
    lblSefaz->SetCaption(trecho(resto, QStringLiteral("NORMAL="), 4, QStringLiteral("[Estatística]")));
    return m == QLatin1String("EPEC") ? QStringLiteral("EPEC") : modo;
}

// --- Emission mode ---------------------------------------------------------------------------

void TF_eDoc::carregarModosNFe()
{
    // Rebuilds the four entries and selects "Normal", whatever was chosen before. Their positions
    // are fixed because validarStatus, formaEmissaoNFe and the FS-DA checks use them: 0 Normal, 1
    // FS-DA, 2 the company's SVC, 3 EPEC.
    QSignalBlocker bloqueio(comboModo);
    comboModo->clear();
    comboModo->addItem(QStringLiteral("Normal"));
    comboModo->addItem(QStringLiteral("FS-DA"));
    TQuery *aba = queryAbaAtiva();
    // The parameters are those of the company on the active tab's current row; without such a row
    // a null company is passed. If no parameters are found, position 2 falls back to "SVC-RS".
    reabreParametros(aba && aba->Active() && !aba->IsEmpty() ? aba->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant());
    comboModo->addItem(Q_Parametros->IsEmpty() ? QStringLiteral("SVC-RS") : Q_Parametros->FieldByName(QStringLiteral("SVC"))->AsString());
    comboModo->addItem(QStringLiteral("EPEC"));
    comboModo->setCurrentIndex(0);
    comboModo->Tag = 0;
    // Custom drawing is switched on only while FS-DA is not permitted, which is also the only case
    // in which comboModoDrawItem paints anything.
    comboModo->SetOwnerDraw(!vPermiteContigenciaFSDA);
    desabilitarItemCombo(comboModo, 1, !vPermiteContigenciaFSDA);
}

// Turns the combo's choice into the emission code stored with a note. Position 2 may hold SVC-AN
// or SVC-RS, so these are told apart by text: "SVC-AN" gives 6 and "SVC-RS" gives 7. Unrecognised
// or empty text counts as Normal, code 1. The contingency reason is filled in for Normal too,
// exactly as the box shows it.
TFormaEmissao TF_eDoc::formaEmissaoNFe()
{
    TFormaEmissao f;
    f.MotivoContingencia = motivoContingencia();
    const QString texto = comboModo->currentText();
    if (comboModo->currentIndex() == 1) {
        f.codigo = 5;
        f.descricao = QStringLiteral("FS-DA");
    } else if (texto == QLatin1String("SVC-AN")) {
        f.codigo = 6;
        f.descricao = texto;
    } else if (texto == QLatin1String("SVC-RS")) {
        f.codigo = 7;
        f.descricao = texto;
    } else if (texto == QLatin1String("EPEC")) {
        f.codigo = 4;
        f.descricao = texto;
    } else {
        f.codigo = 1;
        f.descricao = QStringLiteral("Normal");
    }
    return f;
}

QString TF_eDoc::motivoContingencia() const { return comboMotivoContingencia->currentText(); }

void TF_eDoc::alterarModoNFe(const QString &descricao)
{
    // The service's names have no hyphen, the same spellings validarStatus recognises in a reply.
    // "Normal" and "EPEC" go through unchanged.
    const QString modo = descricao == QLatin1String("FS-DA")    ? QStringLiteral("FSDA")
                         : descricao == QLatin1String("SVC-AN") ? QStringLiteral("SVCAN")
                         : descricao == QLatin1String("SVC-RS") ? QStringLiteral("SVCRS")
                                                                : descricao;
    try {
        RichProgresso->Clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), clr::clBlack);
        const QString resposta = managerGet(QStringLiteral("nfe/modo?Modo=") + CodificaURL(modo));
        exibirLog(QStringLiteral("recuperando retorno ..."), clr::clBlack);
        // The success message is reached only if neither this call nor the next one throws.
        validaException(resposta);
        validarModo(resposta);
        if (descricao.toUpper() != QLatin1String("NORMAL")) {
            GroupBoxMotivoContingencia->show();
            MessageBox(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + descricao + QStringLiteral("\rInforme o Motivo da Contingência."),
                       Caption(), MB_OK | MB_ICONINFORMATION);
        } else {
            GroupBoxMotivoContingencia->hide();
            MessageBox(QStringLiteral("Modo de Emissão alterado com sucesso para ") + descricao, Caption(), MB_OK | MB_ICONINFORMATION);
        }
    } catch (const EAbort &) {
        // An EAbort goes on to the caller without the error message below.
        throw;
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") + QString::fromUtf8(e.what()), Caption(),
                   MB_OK | MB_ICONERROR);
        // The combo may still show the mode that was refused. Unless one of its early returns
        // applies, the status query puts it back on the mode the service reports.
        consultarStatusNFe();
    }
}

// Despite its name, this checks nothing: it logs the part of the reply after the first delimiter,
// or the whole reply when the delimiter is empty or absent. With "#" as delimiter, "1#Modo
// alterado" is logged as "Modo alterado".
void TF_eDoc::validarModo(const QString &retorno)
{
    const int i = delimitador.isEmpty() ? -1 : int(retorno.indexOf(delimitador));
    exibirLog((i < 0 ? retorno : retorno.mid(i + delimitador.size())).trimmed(), clr::clBlack);
}

void TF_eDoc::setarFormaEmissaoNota(double id_nota, int forma)
{
    // Stands outside the try, so an error raised here reaches the caller without the contingency
    // prefix added below.
    notaEscritaTX2(int(id_nota));
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // The block commits by itself, so other pending work in the same database session is
        // committed with it. The justification is whatever reason the screen shows at this moment.
        q.SQL.SetText(QStringLiteral("BEGIN novra_nfe.pkg_nota_fiscal.setarformaemissao(p_id_nota => :p_id_nota, p_forma_emissao => :p_forma_emissao, "
                                     "p_justificativa => :p_justificativa); COMMIT; END;"));
        q.ParamByName(QStringLiteral("p_id_nota"))->SetValue(id_nota);
        q.ParamByName(QStringLiteral("p_forma_emissao"))->SetAsInteger(forma);
        q.ParamByName(QStringLiteral("p_justificativa"))->SetAsString(motivoContingencia());
        q.ExecSQL();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! ") + QString::fromUtf8(e.what()));
    }
}

// The form is read from the screen when called, not from the note. Only its description is put in
// `nota`; the code goes to the database.
void TF_eDoc::aplicarFormaEmissaoNFe(TNFe &nota)
{
    const TFormaEmissao f = formaEmissaoNFe();
    nota.descricaoFormaEmissao = f.descricao;
    setarFormaEmissaoNota(nota.id_nota, f.codigo);
}

// While FS-DA is blocked, this keeps the combo off the entry whose item object is 1. With Tag at
// 0, picking that entry returns the combo to 0, while picking EPEC sets Tag to 3. A Tag outside
// the list falls back to the first entry.
void TF_eDoc::comboModoChange(QObject *)
{
    if (vPermiteContigenciaFSDA)
        return;
    const int novo = comboModo->currentIndex();
    if (novo >= 0 && comboModo->ItemObject(novo).toInt() == 1) {
        QSignalBlocker bloqueio(comboModo);
        comboModo->setCurrentIndex(comboModo->Tag >= 0 && comboModo->Tag < comboModo->count() ? comboModo->Tag : 0);
    } else {
        comboModo->Tag = novo;
    }
}

void TF_eDoc::comboModoCloseUp(QObject *)
{
    // The MDF-e list has its own two modes.
    if (abaMDFeAtiva()) {
        if (MessageBox(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            alterarModoMDFe(formaEmissaoMDFe().descricao);
        return;
    }
    // The current index alone is not enough: comboModoChange may already have moved the combo off
    // FS-DA, so m_indiceEscolhido is tested as well.
    if (!vPermiteContigenciaFSDA && (comboModo->currentIndex() == 1 || m_indiceEscolhido == 1)) {
        QSignalBlocker bloqueio(comboModo);
        comboModo->setCurrentIndex(0);
        comboModo->Tag = 0;
        MessageBox(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (MessageBox(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    alterarModoFacade();
}

// Entry 1 is drawn grey on white even under the selection, so the blocked FS-DA never looks
// selectable; the others get the usual navy highlight.
void TF_eDoc::comboModoDrawItem(TComboBox *combo, int index, QPainter *painter, const QRect &rect, bool selected)
{
    if (vPermiteContigenciaFSDA)
        return;
    const QColor fundo = index == 1 ? QColor(Qt::white) : selected ? QColor(0, 0, 128) : QColor(Qt::white);
    painter->fillRect(rect, fundo);
    painter->setPen(index == 1 ? QColor(128, 128, 128) : selected ? QColor(Qt::white) : QColor(Qt::black));
    painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, combo->itemText(index));
}

// --- "Atualiza", timers and the EPEC alert ---------------------------------------------------

void TF_eDoc::btnAtualizaStatusClick(QObject *)
{
    atualizarStatusFacade();
}

// Fires once per status query: it gives back the button that consultarStatusNFe switched off and
// then stops itself.
void TF_eDoc::TimerAtualizaStatusTimer(QObject *)
{
    btnAtualizaStatus->setEnabled(true);
    TimerAtualizaStatus->SetEnabled(false);
}

void TF_eDoc::TimerStandByTimer(QObject *) { TrataIndicadoresContingencia(formaEmissaoNFe()); }

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao &Forma_Emissao)
{
    // Parameters that are already open are reused as they are; only a closed query is opened for
    // the company of the active tab's current row.
    if (!Q_Parametros->Active()) {
        TQuery *aba = queryAbaAtiva();
        Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))
            ->SetValue(aba && aba->Active() && !aba->IsEmpty() ? aba->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant());
        Q_Parametros->Open();
    }
    // Leaving here does not touch the panel, which stays as it last was. The count runs only in
    // Normal mode and for companies with the EPEC control switched on.
    if (Forma_Emissao.codigo != 1 || Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("ATIVA_CONTROLE_EPEC"))->AsInteger() != 1)
        return;
    int quantidade = 0;
    // The count is captured by reference, so each call shows the value at that moment; zero hides
    // and disables the panel.
    auto mostra = [this, &quantidade] {
        lblTextoDocumentosPendentes->SetCaption(QStringLiteral("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(quantidade));
        pnlAlertaEPEC->setVisible(quantidade > 0);
        pnlAlertaEPEC->setEnabled(quantidade > 0);
    };
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // Positions 21 and 22 of the access key hold the document model, 55 being the NF-e. Form
        // '4' is the code formaEmissaoNFe gives to EPEC, so these are EPEC notes still in
        // situation P.
        q.SQL.SetText(QStringLiteral("SELECT /*PRG#4114*/ COUNT(*) QTDE FROM NOVRA_NFE.NOTA_FISCAL\n"
                                     " WHERE CODIGO_EMPRESA = :codigo_empresa AND CHAVE_ACESSO IS NOT NULL\n"
                                     "   AND SUBSTR(CHAVE_ACESSO, 21, 2) = '55' AND SITUACAO = 'P' AND FORMA_EMISSAO = '4'"));
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        q.Open();
        quantidade = q.Fields(0)->AsInteger();
    } catch (...) {
        // A failed count hides the alert before the error goes on, so no outdated number stays on
        // screen.
        quantidade = 0;
        mostra();
        throw;
    }
    mostra();
}

// --- XML export of one note ------------------------------------------------------------------

void TF_eDoc::exportarXmlNFe(const QString &chave, const QString &caminho, double id)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"), clr::clBlack);
        QString destino;
        QByteArray conteudo;
        if (abaNFSeAtiva()) {
            TQuery q(this);
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL.SetText(QStringLiteral("SELECT NF.NUMERO_DOCUMENTO, TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO, E.CIDADE, "
                                         "NOVRA.SO_NUMERO(E.CNPJ) CNPJ FROM NOVRA_NFE.NOTA_FISCAL NF "
                                         "LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA WHERE NF.ID_NOTA_FISCAL = :id"));
            q.ParamByName(QStringLiteral("id"))->SetValue(id);
            q.Open();
            const QString numero = q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            const QString data = q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsString();
            // The service takes ranges, so both ends get the same value to narrow them to this
            // note: number 120 gives NInicial=120 and NFinal=120, with its issue date at both
            // ends.
            const QStringList formulario = {QStringLiteral("DtInicial=") + data, QStringLiteral("DtFinal=") + data, QStringLiteral("NInicial=") + numero,
                                            QStringLiteral("NFinal=") + numero, QStringLiteral("Tipo=EMISSAO"),
                                            QStringLiteral("NomeCidade=") + q.FieldByName(QStringLiteral("CIDADE"))->AsString(), QStringLiteral("URL=1"),
                                            QStringLiteral("CNPJ=") + q.FieldByName(QStringLiteral("CNPJ"))->AsString()};
            // The name=value lines are joined by line breaks and encoded together, travelling as a
            // single value.
            const QString endereco = managerPost(QStringLiteral("nfse/exportaxml"), {CodificaURL(formulario.join(QStringLiteral("\r\n")))}).trimmed();
            validaException(endereco);
            // The file is named by the note's number inside the chosen folder; only an XML of the
            // service's own host and port is taken.
            destino = caminho + QLatin1Char('/') + numero + QStringLiteral(".xml");
            net::URLDownloadToFile(IdHTTP1, endereco, ServerURL, destino, net::TipoDownload::Xml);
            QFile baixado(destino);
            if (baixado.open(QIODevice::ReadOnly))
                conteudo = QString::fromUtf8(baixado.readAll()).toUtf8();
        } else {
            const QString resposta = managerGet(QStringLiteral("nfe/xml?ChaveNota=") + CodificaURL(chave));
            validaException(resposta);
            destino = caminho + QLatin1Char('/') + chave + QStringLiteral(".xml");
            conteudo = resposta.toUtf8();
        }
        // A file of the same name is replaced, and a write shorter than the content counts as a
        // failure.
        QFile f(destino);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(destino)));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString mensagem = QString::fromUtf8(e.what());
        MessageBox(QStringLiteral("Problemas ao exportar XML!\r") + mensagem, Caption(), MB_OK | MB_ICONERROR);
        // The buttons are enabled before the exception leaves, so a failed export does not leave
        // the screen locked. The caller still receives the error after the user has seen the
        // message.
        habilitarBotoes(true, true);
        throw Exception(QStringLiteral("Problemas ao exportar XML!\r") + mensagem);
    }
}
