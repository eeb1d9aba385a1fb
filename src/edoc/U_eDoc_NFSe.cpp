// Service invoices at the document manager: the RPS batch with the municipal key of each answered
// RPS, the consultations by handle, integration id or RPS and series, the two-attempt resolve,
// the discard and the status refresh of the NFS-e tab.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocSetaChaveNFSe.h"
#include "edoc/U_eDoc_SQL.h"
#include "module/Rotinas.h"

#include <QRegularExpression>

namespace {

const char *const kCamposNFSe = "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc";

}  // namespace

QString TF_eDoc::cnpjEmpresaNFSe() const
{
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() ? Q_Parametros->FieldByName(QStringLiteral("CNPJ"))->AsString() : QString();
}

void TF_eDoc::enviarNFSeFacade(TQuery *selecao)
{
    try {
        if (!verificaSelecaoEnvio(QStringLiteral("E")))
            return;
        if (!selecao->IsEmpty())
            atualizarStatusNFSe();
        RichProgresso->Clear();
        enviarLoteNFSe(selecao);
        exibirLog(QString(), clr::clBlack);
        gerarBoletosAposEnvio(selecao);  // the slips of the notes now authorised
        remarcarNotas(selecao);
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

void TF_eDoc::resolverNFSeFacade(TQuery *selecao)
{
    try {
        if (!verificaSelecaoEnvio(QStringLiteral("R")))
            return;
        if (!selecao->IsEmpty())
            atualizarStatusNFSe();
        RichProgresso->Clear();
        resolverNFSe(selecao);
        exibirLog(QString(), clr::clBlack);
        remarcarNotas(selecao);
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

void TF_eDoc::atualizarStatusNFSe()
{
    // There is no status request for service invoices: production and the normal mode.
    if (!btnAtualizaStatus->isEnabled())
        return;
    btnAtualizaStatus->setEnabled(false);
    lblAmbiente->SetCaption(QStringLiteral("Produção"));
    if (comboModo->count() > 0)
        comboModo->setCurrentIndex(0);
    comboModo->setEnabled(false);
    GroupBoxMotivoContingencia->setVisible(false);
    lblSefaz->SetCaption(QStringLiteral("-"));
    lblScan->SetCaption(QStringLiteral("-"));
    TimerAtualizaStatus->SetEnabled(false);
}

void TF_eDoc::enviarLoteNFSe(TQuery *selecao)
{
    exibirLog(QStringLiteral("Montando lote de envio NFSe..."), clr::clBlack);
    const QString cidade = Q_Parametros->FieldByName(QStringLiteral("CIDADE"))->AsString();
    QStringList lote{QStringLiteral("formato=tx2")};
    if (!cidadeTarmindo())
        lote << QStringLiteral("padrao=TecnoNFSe");
    lote << QStringLiteral("nomecidade=") + cidade;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const int id = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        setarSituacaoNFeProcessamento(id);
        atualizarNumeroNota(selecao);
        TNFe nota;
        nota.id_nota = id;
        gerarNFSe(nota);
        lote << nota.NFe;
        exibirLog(QStringLiteral("NFSe ") + selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() + QStringLiteral(" adicionada ao lote."),
                  clr::clBlack);
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno..."), clr::clBlack);
    const QString resposta = managerPost(QStringLiteral("nfse/envia"), {QStringLiteral("arquivo=") + CodificaURL(lote.join(QStringLiteral("\r\n")))});
    const QStringList linhas = resposta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (QString linha : linhas) {
        try {
            if (linha.contains(QLatin1String("EspdManNFSeJaExiste"), Qt::CaseInsensitive)) {
                linha = consultarNFSeExistente(linha);
            } else {
                const int fim = int(linha.indexOf(delimitador));
                const QString handle = fim < 0 ? QString() : linha.left(fim);
                if (handle.isEmpty())
                    break;
                validaException(linha);
                // The key dialog names the RPS this line answers, found by the handle's integration id.
                informarChaveNFSe(numeroRpsDoHandle(handle, selecao));
                managerPost(QStringLiteral("nfse/resolve"), {QStringLiteral("NomeCidade=TarmindoSP"), QStringLiteral("Handle=") + handle});
                linha = consultarNFSeHandle(handle);
            }
            validaException(linha);
            TRetornoManager retorno;
            lerRetornoNFSe(linha, retorno);
            aplicarSituacaoNFSe(retorno);
            exibirRetornoManager(retorno, QStringLiteral("NFS-e"));
        } catch (const std::exception &e) {
            exibirLog(QString::fromUtf8(e.what()), clr::clRed);
            remarcarNotas(selecao);
        }
    }
}

QString TF_eDoc::numeroRpsDoHandle(const QString &handle, TQuery *selecao)
{
    // The RPS of the note the service filed under this handle; the selection's current note when
    // the consultation does not name one of the batch.
    try {
        const QString linha = consultarNFSeHandle(handle).section(QRegularExpression(QStringLiteral("\r\n|\n")), 0, 0);
        if (!validaExceptionSemRetornarExcecao(linha)) {
            TRetornoManager r;
            lerRetornoManager(linha, r, 0);
            const QString id = r.chaveAcesso.trimmed();
            for (selecao->First(); !selecao->Eof(); selecao->Next())
                if (selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsString() == id)
                    return selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        }
    } catch (const std::exception &) {
        // The dialog then shows the selection's current note.
    }
    if (selecao->Eof() && !selecao->IsEmpty())
        selecao->Last();
    return selecao->IsEmpty() ? QString() : selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
}

void TF_eDoc::informarChaveNFSe(const QString &numeroRps)
{
    auto *dialogo = new TF_eDocSetaChaveNFSe(this);
    dialogo->edNFSe->SetText(numeroRps);
    try {
        dialogo->ShowModal();
    } catch (...) {
        delete dialogo;
        throw;
    }
    delete dialogo;
}

void TF_eDoc::lerRetornoNFSe(const QString &resposta, TRetornoManager &retorno, double id_nota)
{
    lerRetornoManager(resposta, retorno, id_nota);
    if (!retorno.chaveAcesso.trimmed().isEmpty())
        retorno.id_documento = retorno.chaveAcesso.trimmed().toLongLong();
    const QString s = retorno.situacao.trimmed().toUpper();
    if (s == QLatin1String("REGISTRADA") || s == QLatin1String("PENDENTE"))
        retorno.situacao = QStringLiteral("D");
    if (retorno.descricaoRetorno.isEmpty())
        retorno.descricaoRetorno = retorno.descricaoSituacao;
}

void TF_eDoc::aplicarSituacaoNFSe(const TRetornoManager &retorno)
{
    const QString s = retorno.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(retorno.id_documento);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(retorno.chaveAcesso, retorno.protocoloCancelamento, retorno.dataCancelamento, retorno.id_documento);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(retorno.id_documento);
    } else if (s == QLatin1String("D")) {
        descartarNFSe(retorno.id_documento);
        setarSituacaoNFeDigitacao(retorno.id_documento);
    }
}

void TF_eDoc::resolverNFSe(TQuery *selecao)
{
    exibirLog(QStringLiteral("Resolvendo..."), clr::clBlack);
    // The notes are read first: ticking the selection again after a failure moves it.
    struct Nota {
        double id;
        QString numero, serie;
    };
    QList<Nota> notas;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        notas << Nota{selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(), selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                      selecao->FieldByName(QStringLiteral("SERIE"))->AsString()};
    for (const Nota &nota : notas) {
        try {
            const QString numero = nota.numero;
            const double id = nota.id;
            exibirLog(QStringLiteral("NFSe ") + numero, clr::clBlack);
            exibirLog(QStringLiteral("Consultando primeira tentativa..."), clr::clBlack);
            QString resposta = consultarNFSeIntegracao(QString::number(qint64(id)));
            validaException(resposta);
            if (!nfseLocalizada(resposta)) {
                exibirLog(QStringLiteral("  NFSe não localizada..."), clr::clBlack);
                exibirLog(QStringLiteral("Consultando segunda tentativa......"), clr::clBlack);
                resposta = consultarNFSeRps(cnpjEmpresaNFSe(), numero, nota.serie);
                validaException(resposta);
            }
            if (nfseLocalizada(resposta)) {
                exibirLog(QStringLiteral("Resolvendo NFSe..."), clr::clBlack);
                // An RPS found by number and series without its integration id is still this note.
                TRetornoManager retorno;
                lerRetornoNFSe(resposta, retorno, id);
                aplicarSituacaoNFSe(retorno);
                exibirRetornoManager(retorno, QStringLiteral("NFS-e"));
            } else {
                setarSituacaoNFeDigitacao(id);
                exibirLog(QStringLiteral("  NFSe não localizada, envie-a novamente..."), clr::clBlack);
            }
        } catch (const std::exception &e) {
            exibirLog(QString::fromUtf8(e.what()), clr::clRed);
            remarcarNotas(selecao);
        }
    }
}

QString TF_eDoc::consultarNFSeExistente(const QString &resposta)
{
    // "... rps(12) ... série(1) ...": the RPS and its series as the answer names them. Each goes
    // into the filter encoded; a blank would part the filter's words, so it cannot be one.
    QString resto = resposta.mid(resposta.indexOf(QLatin1String("rps(")) + 4);
    const QString numero = resto.left(resto.indexOf(QLatin1Char(')')));
    resto = resto.mid(resto.indexOf(QStringLiteral("série(")) + 6);
    const QString serie = resto.left(resto.indexOf(QLatin1Char(')')));
    static const QRegularExpression branco(QStringLiteral("\\s"));
    if (!resposta.contains(QLatin1String("rps(")) || !resposta.contains(QStringLiteral("série(")) || numero.contains(branco)
        || serie.contains(branco))
        throw Exception(resposta);
    return consultarNFSeRps(cnpjEmpresaNFSe(), numero, serie);
}

bool TF_eDoc::nfseLocalizada(const QString &resposta) { return !resposta.toUpper().contains(QLatin1String("NENHUM")); }

QString TF_eDoc::consultarNFSeHandle(const QString &handle)
{
    return managerGet(QStringLiteral("nfse/consulta?Campos=") + QLatin1String(kCamposNFSe) + QStringLiteral("&visao=TspdNFSe&Filtro=handle=") +
                      CodificaURL(handle));
}

QString TF_eDoc::consultarNFSeIntegracao(const QString &id)
{
    return managerGet(QStringLiteral("nfse/consulta?Campos=") + QLatin1String(kCamposNFSe) + QStringLiteral("&visao=TspdNFSe&Filtro=idintegracao=") +
                      CodificaURL(id));
}

QString TF_eDoc::consultarNFSeRps(const QString &cnpj, const QString &numero, const QString &serie)
{
    return managerGet(QStringLiteral("nfse/consulta?Campos=") + QLatin1String(kCamposNFSe) + QStringLiteral("&Visao=TspdNFSe&Filtro=cnpj=") +
                      CodificaURL(cnpj) + QStringLiteral("+and+nrps=") + CodificaURL(numero) + QStringLiteral("+and+serie=") + CodificaURL(serie));
}

QString TF_eDoc::consultarHandleNFSe(double id_nota)
{
    const QString id = QString::number(qint64(id_nota));
    const QString resposta = managerGet(QStringLiteral("nfse/consulta?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=") + CodificaURL(cnpjEmpresaNFSe()) +
                                        QStringLiteral("+and+idintegracao=") + CodificaURL(id));
    if (resposta.toUpper().contains(QLatin1String("NENHUM")))
        throw Exception(QStringLiteral("NFSe não encontrada no Manager e-Doc! CNPJ ") + cnpjEmpresaNFSe() + QStringLiteral("Código Integração: ") + id);
    return resposta;
}

void TF_eDoc::descartarNFSe(double id_nota)
{
    try {
        const QString handle = consultarHandleNFSe(id_nota);
        const QString resposta =
            managerPost(QStringLiteral("nfse/descarta"), {QStringLiteral("NomeCidade=") + CodificaURL(QStringLiteral("Tarmindo")),
                                                          QStringLiteral("handle=") + CodificaURL(handle)});
        validaException(resposta);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!") + QString::fromUtf8(e.what()));
    }
}
