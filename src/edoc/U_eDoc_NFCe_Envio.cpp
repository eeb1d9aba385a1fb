// Sending a coupon to the document manager as NFC-e or as NF-e of model 55: the checks before
// sending, the batch, the post and the consult that settles it, the contingency reading of the
// answer, and the resolve and resend of coupons the manager left unsettled.
#include "edoc/U_SAT.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_LeituraTX2.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "net/HttpClient.h"
#include "vcl/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTime>
#include <memory>

namespace {

const QColor clGreen(0, 128, 0);
const QString kSeparador = QStringLiteral("----------------------------------------");

QString campoAte(QString &resto, const QString &d)
{
    const int i = d.isEmpty() ? -1 : int(resto.indexOf(d));
    if (i < 0) {
        const QString c = resto;
        resto.clear();
        return c;
    }
    const QString c = resto.left(i);
    resto = resto.mid(i + d.size());
    return c;
}

bool contemStandBy(const QString &texto) { return texto.contains(QLatin1String("EspdManNFCeStandByException"), Qt::CaseInsensitive); }

const char *kCamposConsulta = "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario";

}  // namespace

// --- The coupon and its checks -------------------------------------------------------------------

TQuery *TF_eDoc::abrirCupom(double id_cupom)
{
    const QString nome = conexaoCupom()->DatabaseName();
    if (!Q_NFCe) {
        Q_NFCe = new TQuery(this);
        Q_NFCe->setObjectName(QStringLiteral("Q_NFCe"));
        Q_NFCe->SQL.SetText(QStringLiteral("SELECT /*PRG#4431*/ SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE, SITUACAO_CUPOM_IGNORADO,\n"
                                           "       ID_CUPOM\n"
                                           "  FROM NOVRA_PDV.CUPOM\n"
                                           " WHERE ID_CUPOM = :P_ID_CUPOM"));
    }
    Q_NFCe->Close();
    if (Q_NFCe->DatabaseName() != nome)
        Q_NFCe->SetDatabaseName(nome);
    Q_NFCe->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsFloat(id_cupom);
    Q_NFCe->Open();
    return Q_NFCe;
}

bool TF_eDoc::validarSituacaoEnvioNFCe(TQuery *cupom, const QString &operacao, const TFormaEmissao &forma)
{
    const QString situacao = cupom->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    bool valido = true;
    if (operacao == QLatin1String("E") && situacao != QLatin1String("D")) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha NFCe em Processamento."), Caption(),
                   MB_OK | MB_ICONWARNING);
        valido = false;
    }
    if (operacao == QLatin1String("R") && situacao != QLatin1String("P")) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido resolver NFCe em Processamento!\rUtilize o botão enviar caso tenha NFCe em Digitação."), Caption(),
                   MB_OK | MB_ICONWARNING);
        valido = false;
    }
    if (operacao == QLatin1String("E") && forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        valido = false;
    }
    return valido;
}

void TF_eDoc::atualizarDataEmissaoCupom(double id_cupom)
{
    TDatabase *db = conexaoCupom();
    std::unique_ptr<TQuery> q(consultaCupom());
    q->SQL.SetText(QStringLiteral("UPDATE /*PRG#4432*/ NOVRA_PDV.CUPOM SET DATA_EMISSAO = SYSDATE\n"
                                  " WHERE ID_CUPOM = :ID_CUPOM\n"
                                  "   AND TO_CHAR(DATA_EMISSAO, 'MM/YYYY') = TO_CHAR(SYSDATE, 'MM/YYYY')\n"
                                  "   AND DATA_AUTORIZACAO IS NULL"));
    q->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
    q->ExecSQL();
    if (db->InTransaction())
        db->Commit();
}

void TF_eDoc::gravarTX2Cupom(const TNFCe &cupom)
{
    try {
        std::unique_ptr<TQuery> q(consultaCupom());
        q->SQL.SetText(QStringLiteral("UPDATE /*PRG#4433*/ NOVRA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM"));
        // Kept as sent, whatever characters it holds.
        q->ParamByName(QStringLiteral("TXT2"))->SetAsString(cupom.NFCe.join(QStringLiteral("\r\n")));
        q->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(cupom.id_NFCe);
        q->ExecSQL();
    } catch (const std::exception &) {
        // The stored copy is for reference only; the send goes on without it.
    }
}

double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio)
{
    // Each kind has its own sequence, and each batch its next number.
    const QString sql = TipoEnvio == TTipoEnvioNFCe::TeNFE ? QStringLiteral("SELECT NOVRA_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL FROM DUAL")
                                                            : QStringLiteral("SELECT NOVRA_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL FROM DUAL");
    const edoc_sql::Leitura l(conexaoCupom(), sql, {});
    return l.valor(0, 0).toDouble();
}

// --- The send --------------------------------------------------------------------------------------

bool TF_eDoc::EnviarNFCe(double idCupom, TRichEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio)
{
    TQuery *cupom = abrirCupom(idCupom);
    if (cupom->FieldByName(QStringLiteral("TIPO_EMISSAO_NFCE"))->AsString() != QString::number(FormaEmissaoSelecionada.codigo)) {
        std::unique_ptr<TQuery> q(consultaCupom());
        q->SQL.SetText(QStringLiteral("UPDATE /*PRG#4434*/ NOVRA_PDV.CUPOM SET TIPO_EMISSAO_NFCE = :TIPO_EMISSAO_NFCE\n"
                                      " WHERE ID_CUPOM = :ID_CUPOM AND NVL(ID_TRANSMITIDO, 0) = 0"));
        q->ParamByName(QStringLiteral("TIPO_EMISSAO_NFCE"))->SetAsString(QString::number(FormaEmissaoSelecionada.codigo));
        q->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(idCupom);
        q->ExecSQL();
        if (conexaoCupom()->InTransaction())
            conexaoCupom()->Commit();
    }
    atualizarDataEmissaoCupom(idCupom);
    if (!validarSituacaoEnvioNFCe(cupom, QStringLiteral("E"), FormaEmissaoSelecionada))
        return false;
    TRetornoManager retorno;
    if (TipoEnvio != TTipoEnvioNFCe::TeCFE)
        retorno = enviarCupomManager(mmFita, FormaEmissaoSelecionada, TipoEnvio, idCupom);
    if (retorno.descricaoRetorno.contains(QLatin1String("Exception")))
        return false;
    const QString situacao = abrirCupom(idCupom)->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (situacao == QLatin1String("A") || situacao == QLatin1String("G"))
        return true;
    return FormaEmissaoSelecionada.codigo != 1;
}

TRetornoManager TF_eDoc::enviarCupomManager(TRichEdit *mmFita, const TFormaEmissao &forma, TTipoEnvioNFCe tipo, double id_cupom)
{
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    const QString nome = nfce ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    TRetornoManager retorno;
    exceptionStandBy = false;
    if (!nfce)
        RichProgresso->Clear();
    try {
        QString automatico;
        consultarNumeroAutomatico(nfce ? QStringLiteral("NFCE") : QStringLiteral("NFE"), automatico);
        if (automatico == QLatin1String("1"))
            throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento ") + (nfce ? QStringLiteral("NFC-e") : QStringLiteral("NF-e")) +
                            QStringLiteral(" está com numeração\r      automática ativa no ManagerEdoc."));
        TNFCe cupom;
        cupom.id_NFCe = id_cupom;
        cupom.TipoEnvio = tipo;
        QStringList lote;
        lote << QStringLiteral("Formato=tx2") << QStringLiteral("NumLote=") + QString::number(GerarNFCeNumeroLote(tipo), 'f', 0);
        corLogCupom(mmFita, clr::clBlack);
        if (nfce)
            RegistrarLogNFCe(QString(), mmFita, id_cupom);
        RegistrarLogNFCe(kSeparador, mmFita, id_cupom);
        RegistrarLogNFCe(QStringLiteral("Início do Envio da ") + nome + QStringLiteral(" a SEFAZ"), mmFita, id_cupom);
        RegistrarLogNFCe(QStringLiteral(" "), mmFita, id_cupom);
        setarSituacaoNFCeProcessamento(id_cupom);
        gerarTX2NFCe(cupom, mmFita);
        lote << cupom.NFCe;
        const QString chave = abrirCupom(id_cupom)->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
        // A key made in off-line contingency sent in another form goes as it was made.
        if (nfce && chave.size() >= 35 && chave.at(34) == QLatin1Char('9') && QString::number(forma.codigo) != QStringLiteral("9"))
            lote << QStringLiteral("ignorarmodo=true");
        cupom.NFCe = lote;
        gravarTX2Cupom(cupom);
        RegistrarLogNFCe(QStringLiteral("   Enviando arquivo..."), mmFita, id_cupom);
        RegistrarLogNFCe(QStringLiteral("   Aguardando retorno da SEFAZ..."), mmFita, id_cupom);
        const QString R = managerPost(tipoCupom(tipo) + QStringLiteral("/envia"), {QStringLiteral("arquivo=") + CodificaURL(lote.join(QStringLiteral("\r\n")))});
        const QString C = managerGet(tipoCupom(tipo) + QStringLiteral("/consulta?&Campos=") + QString::fromLatin1(kCamposConsulta) +
                                     (nfce ? QStringLiteral("&Visao=TspdNFCe") : QStringLiteral("&Visao=TspdNFe")) + QStringLiteral("&Filtro=chave=") +
                                     CodificaURL(chave) + QStringLiteral("&Ordem=handle%20desc"));
        QString resto = C;
        campoAte(resto, delimitador);
        const QString K = campoAte(resto, delimitador);
        RegistrarLogNFCe(QStringLiteral("   Processando retorno da SEFAZ..."), mmFita, id_cupom);
        tratarRetornoEnvioNFCe(K, C, retorno, forma.descricao, tipo, id_cupom);
        GravarXMLRetornoSefaz(retorno.xmlDestinatario, C, id_cupom);
        aplicarSituacaoNFCe(retorno, mmFita, tipo);
        if (nfce) {
            if (retorno.situacao == QLatin1String("A"))
                validaExceptionSemRetornarExcecao(R);
            else
                validaException(R);
        } else if (retorno.situacao == QLatin1String("A")) {
            validaExceptionSemRetornarExcecao(retorno.descricaoRetorno);
        } else {
            validaException(retorno.descricaoRetorno + R);
        }
        if (retorno.eMailEnviado.trimmed() == QLatin1String("Sim"))
            RegistrarLogNFCe(QStringLiteral("   E-mail enviado para: ") + retorno.destinatariosEmail, mmFita, id_cupom);
        const QString s = retorno.situacao;
        if (s == QLatin1String("A")) {
            corLogCupom(mmFita, clGreen);
            RegistrarLogNFCe(QStringLiteral("   Autorizado o uso da ") + nome, mmFita, id_cupom);
            ImprimirNFe_NFCeManagerEdoc(QString::number(id_cupom, 'f', 0), K, tipo, QStringLiteral("I"));
        } else if (forma.codigo != 1 && (s == QLatin1String("R") || s == QLatin1String("ENVIADA") || s == QLatin1String("REGISTRADA"))) {
            corLogCupom(mmFita, clGreen);
            RegistrarLogNFCe(QStringLiteral("   ") + retorno.descricaoRetorno, mmFita, id_cupom);
            ImprimirNFe_NFCeManagerEdoc(QString::number(id_cupom, 'f', 0), K, tipo, QStringLiteral("I"));
        } else {
            corLogCupom(mmFita, clr::clRed);
            RegistrarLogNFCe(QStringLiteral("   ") + retorno.descricaoRetorno, mmFita, id_cupom);
        }
    } catch (const EPagamentoCupomForaDeVigencia &e) {
        // Nothing was posted: the coupon goes back to entry, and its log says why.
        corLogCupom(mmFita, clr::clRed);
        RegistrarLogNFCe(QStringLiteral("   ") + e.aviso, mmFita, id_cupom);
        setarSituacaoNFCeDigitacao(id_cupom);
        retorno.descricaoRetorno = e.aviso;
    } catch (const std::exception &e) {
        const QString erro = QString::fromUtf8(e.what());
        try {
            corLogCupom(mmFita, clr::clRed);
            RegistrarLogNFCe(QStringLiteral("   ") + erro, mmFita, id_cupom);
        } catch (const std::exception &) {
            if (nfce)
                throw;
        }
        exceptionStandBy = contemStandBy(erro);
        retorno.descricaoRetorno = erro;
    }
    corLogCupom(mmFita, clr::clBlack);
    RegistrarLogNFCe(QStringLiteral(" "), mmFita, id_cupom);
    RegistrarLogNFCe(QStringLiteral("Término do Envio da ") + nome + QStringLiteral(" a SEFAZ"), mmFita, id_cupom);
    RegistrarLogNFCe(kSeparador, mmFita, id_cupom);
    if (!nfce) {
        // The NF-e flow hands back only the text of its answer.
        TRetornoManager so;
        so.descricaoRetorno = retorno.descricaoRetorno;
        return so;
    }
    return retorno;
}

void TF_eDoc::tratarRetornoEnvioNFCe(const QString &chave, const QString &consulta, TRetornoManager &retorno, const QString &descricaoForma,
                                     TTipoEnvioNFCe tipo, double id_cupom)
{
    Q_UNUSED(chave);
    try {
        const QString texto = consulta.toUpper();
        bool contingencia = false;
        if (descricaoForma == QLatin1String("FS-DA"))
            contingencia = texto.contains(QLatin1String("REGISTRADA")) && texto.contains(QLatin1String("999"));
        else if (descricaoForma == QLatin1String("DPEC"))
            contingencia = texto.contains(QLatin1String("DPEC")) && texto.contains(QLatin1String("124")) && texto.contains(QLatin1String("RECEBIDO"));
        else if (descricaoForma == QLatin1String("OFFLINE"))
            contingencia = texto.contains(QLatin1String("REGISTRADA"));
        else if (descricaoForma == QLatin1String("FSDA") || descricaoForma == QLatin1String("Contingencia Offline"))
            contingencia = true;
        TRetornoManager lido;
        lerRetornoConsultaNFCe(consulta, lido, id_cupom);
        retorno.protocolo = lido.protocolo;
        retorno.chaveAcesso = lido.chaveAcesso;
        retorno.digitoChaveAcesso = lido.digitoChaveAcesso;
        retorno.codigoRetorno = lido.codigoRetorno;
        retorno.descricaoRetorno = lido.descricaoRetorno;
        retorno.situacao = lido.situacao;
        retorno.descricaoSituacao = lido.descricaoSituacao;
        retorno.eMailEnviado = lido.eMailEnviado;
        retorno.destinatariosEmail = lido.destinatariosEmail;
        retorno.descricaoFormaEmissao = lido.descricaoFormaEmissao;
        retorno.dataCancelamento = lido.dataCancelamento;
        retorno.dataAutorizacao = lido.dataAutorizacao;
        retorno.numero_documento = lido.numero_documento;
        retorno.serie_documento = lido.serie_documento;
        retorno.xmlDestinatario = lido.xmlDestinatario;
        retorno.id_documento = id_cupom;
        if (contingencia) {
            if (descricaoForma == QLatin1String("FS-DA")) {
                retorno.codigoRetorno = QStringLiteral("999");
            } else if (descricaoForma == QLatin1String("DPEC")) {
                retorno.codigoRetorno = QStringLiteral("124");
            } else if (descricaoForma == QLatin1String("OFFLINE")) {
                retorno.situacao = QStringLiteral("R");
                retorno.descricaoSituacao = QStringLiteral("Em Digitação");
            } else if (retorno.situacao != QLatin1String("REGISTRADA")) {
                retorno.situacao = QStringLiteral("P");
                retorno.descricaoSituacao = QStringLiteral("Processamento");
            }
            retorno.descricaoRetorno =
                (tipo == TTipoEnvioNFCe::TeNFE ? QStringLiteral("NFe emitida em Contingência ") : QStringLiteral("NFCe emitida em Contingência ")) + descricaoForma;
            retorno.descricaoFormaEmissao = descricaoForma;
        }
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") + QString::fromUtf8(e.what()));
    }
}

// --- Resolve and resend -----------------------------------------------------------------------------

QString TF_eDoc::ResolverNFCe(double id_cupom, const QString &chave_Acesso, TRichEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    const QString nome = TipoEnvio == TTipoEnvioNFCe::TeNFE ? QStringLiteral("NFe") : QStringLiteral("NFCe");
    const QString tipo = TipoEnvio == TTipoEnvioNFCe::TeNFE ? QStringLiteral("nfe") : QStringLiteral("nfce");
    QString resultado;
    exceptionStandBy = false;
    try {
        RegistrarLogNFCe(kSeparador, mmFita, 0);
        RegistrarLogNFCe(QStringLiteral("Consultando a ") + nome + QStringLiteral("..."), mmFita, 0);
        TRetornoManager retorno;
        consultarChaveNFCe(chave_Acesso, TipoEnvio, retorno, id_cupom);
        static const QStringList resolviveis = {QStringLiteral("P"), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"), QStringLiteral("RECEBIDA"),
                                                QStringLiteral("REJEITADA")};
        if (!resolviveis.contains(retorno.situacao)) {
            RegistrarLogNFCe(QStringLiteral("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem ser resolvidos!"), mmFita, 0);
        } else {
            RegistrarLogNFCe(QStringLiteral("Resolvendo..."), mmFita, 0);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QElapsedTimer tempo;
            tempo.start();
            const QString resposta = managerPost(tipo + QStringLiteral("/resolve"), {QStringLiteral("chaveNota=") + CodificaURL(chave_Acesso)});
            RegistrarLogNFCe(QStringLiteral("Tempo de processamento Sefaz..: ") + QTime(0, 0).addMSecs(int(tempo.elapsed())).toString(QStringLiteral("HH:mm:ss")),
                             mmFita, 0);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            resultado = TF_SAT::ReplaceCaracteres(resposta);
            validaException(resposta);
            retorno = TRetornoManager();
            consultarChaveNFCe(chave_Acesso, TipoEnvio, retorno, id_cupom);
            aplicarSituacaoNFCe(retorno, mmFita, TipoEnvio);
            RegistrarLogNFCe(retorno.descricaoRetorno, mmFita, 0);
        }
    } catch (const std::exception &e) {
        const QString erro = QString::fromUtf8(e.what());
        try {
            corLogCupom(mmFita, clr::clRed);
            RegistrarLogNFCe(QStringLiteral("   ") + erro, mmFita, 0);
            corLogCupom(mmFita, clr::clBlack);
            exceptionStandBy = contemStandBy(erro);
            if (!erro.contains(QLatin1String("EspdManNFCeHandleNotFoundException")) && !erro.contains(QStringLiteral("O ManagerEdoc está em modo de contingência")) &&
                !erro.contains(QLatin1String("EspdManNFCeStandByException")))
                DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
        } catch (const std::exception &) {
            // A failed discard leaves the coupon to the entry state all the same.
        }
        try {
            setarSituacaoNFCeDigitacao(id_cupom);
        } catch (const std::exception &) {
        }
    }
    RegistrarLogNFCe(kSeparador, mmFita, 0);
    return resultado;
}

void TF_eDoc::TratarRejeicaoManagerNFCe(const QString &retorno, double idCupom)
{
    const QString texto = retorno.toUpper();
    if (!texto.contains(QLatin1String("DATA-HORA DE EMISSAO ATRASADA")) && !texto.contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION")))
        return;
    std::unique_ptr<TQuery> q(consultaCupom());
    q->SQL.SetText(QStringLiteral("update novra_pdv.cupom set resolver_contingencia_offline = 0 where resolver_contingencia_offline = 1 and id_Cupom = :id_Cupom"));
    q->ParamByName(QStringLiteral("id_Cupom"))->SetAsFloat(idCupom);
    q->ExecSQL();
    if (conexaoCupom()->InTransaction())
        conexaoCupom()->Commit();
}

bool TF_eDoc::ReenviarNFCe(double idCupom, TRichEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada, const QString &UserName, TTipoEnvioNFCe TipoEnvio,
                           int docPendente)
{
    TQuery *cupom = abrirCupom(idCupom);
    const QString chave = cupom->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
    if (chave.isEmpty())
        return false;
    const QString gravada = cupom->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const QString ignorado = cupom->FieldByName(QStringLiteral("SITUACAO_CUPOM_IGNORADO"))->AsString();
    TRetornoManager retorno;
    consultarChaveNFCe(chave, TipoEnvio, retorno, idCupom);
    const QString s = retorno.situacao;
    if (s == QLatin1String("A")) {
        if (gravada != QLatin1String("A")) {
            RegistrarLogNFCe(QStringLiteral("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema."), mmFita, idCupom);
            setarSituacaoNFCeAutorizada(retorno);
            RegistrarLogNFCe(QStringLiteral("Atualização realizada!"), mmFita, idCupom);
            RegistrarLogNFCe(retorno.descricaoRetorno, mmFita, idCupom);
        }
        return true;
    }
    if (s == QLatin1String("C")) {
        RegistrarLogNFCe(QStringLiteral("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema."), mmFita, idCupom);
        if (gravada != QLatin1String("C")) {
            setarSituacaoNFCeCancelada(retorno.dataCancelamento, QStringLiteral("Cancelamento da NFCe"), UserName, idCupom);
            if (conexaoCupom()->InTransaction())
                conexaoCupom()->Commit();
            RegistrarLogNFCe(QStringLiteral("Atualização realizada!"), mmFita, idCupom);
            RegistrarLogNFCe(retorno.descricaoRetorno, mmFita, idCupom);
        }
        return false;
    }
    if (s == QLatin1String("RECEBIDA") || s == QLatin1String("ENVIADA") || s == QLatin1String("REGISTRADA") || s == QLatin1String("P")) {
        const QString resposta = ResolverNFCe(idCupom, chave, mmFita, TipoEnvio);
        if (docPendente == 1)
            TratarRejeicaoManagerNFCe(resposta, idCupom);
        retorno = TRetornoManager();
        consultarChaveNFCe(chave, TipoEnvio, retorno, idCupom);
        aplicarSituacaoNFCe(retorno, mmFita, TipoEnvio);
        return retorno.situacao == QLatin1String("A");
    }
    if (!s.isEmpty()) {
        retorno = TRetornoManager();
        consultarChaveNFCe(chave, TipoEnvio, retorno, idCupom);
        RegistrarLogNFCe(retorno.descricaoRetorno, mmFita, idCupom);
        return !retorno.descricaoRetorno.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive);
    }
    // The manager does not know the key.
    if (gravada == QLatin1String("P"))
        setarSituacaoNFCeDigitacao(idCupom);
    if (ignorado != QLatin1String("N") || gravada != QLatin1String("I"))
        return EnviarNFCe(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
    setarSituacaoNFCeNaoTransmitida(idCupom);
    RegistrarLogNFCe(QStringLiteral("Documento Não encontrado. Cupom foi ANULADA"), mmFita, idCupom);
    return false;
}
