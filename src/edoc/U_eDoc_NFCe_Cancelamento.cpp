// The end of a coupon's document at the document manager: cancelling an authorised one (with
// the cash-closing check, in a transaction on the coupon connection), discarding one the
// manager holds unauthorised, and voiding a range of numbers.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Manager.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "vcl/Dialogs.h"

#include <QRegularExpression>
#include <memory>

namespace {

const QColor clGreen(0, 128, 0);
const QString kSeparador = QStringLiteral("----------------------------------------");

QString nomeTipo(TTipoEnvioNFCe tipo) { return tipo != TTipoEnvioNFCe::teNFCE ? QStringLiteral("NFe") : QStringLiteral("NFCe"); }

// The reply after its second delimiter.
QString aposSegundoDelimitador(const QString &resposta, const QString &d)
{
    if (d.isEmpty())
        return resposta;
    const int i = int(resposta.indexOf(d));
    const int j = i < 0 ? -1 : int(resposta.indexOf(d, i + d.size()));
    return j < 0 ? resposta : resposta.mid(j + d.size());
}

// protocol, code and the rest.
void tresCampos(const QString &resposta, const QString &d, QString &primeiro, QString &segundo, QString &resto)
{
    QString r = resposta;
    auto corta = [&r, &d]() {
        const int i = d.isEmpty() ? -1 : int(r.indexOf(d));
        QString c = i < 0 ? r : r.left(i);
        r = i < 0 ? QString() : r.mid(i + d.size());
        return c;
    };
    primeiro = corta();
    segundo = corta();
    resto = r;
}

}  // namespace

bool TF_eDoc::verificarFechamentoCaixa(double id_cupom)
{
    std::unique_ptr<TQuery> q(consultaCupom());
    q->SQL.SetText(QStringLiteral("SELECT /*PRG#4331*/ COUNT(*) QTDE\n"
                                  "  FROM NOVRA_PDV.FECHAMENTO F\n"
                                  "  JOIN NOVRA_PDV.CUPOM C ON C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV\n"
                                  " WHERE C.ID_CUPOM = :ID_CUPOM\n"
                                  "   AND F.DATA_FECHAMENTO >= C.CRIACAO_DATA"));
    q->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

void TF_eDoc::gravarProtocoloCancelamentoNFCe(const QString &, const QString &protocolo, double id_cupom)
{
    try {
        TDatabase *db = conexaoCupom();
        std::unique_ptr<TQuery> q(consultaCupom());
        q->SQL.SetText(QStringLiteral("UPDATE /*PRG#4332*/ NOVRA_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = :PROTOCOLO WHERE ID_CUPOM = :ID_CUPOM"));
        q->ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo);
        q->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
        q->ExecSQL();
        if (db->InTransaction())
            db->Commit();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ") + QString::fromUtf8(e.what()));
    }
}

void TF_eDoc::lerRetornoCancelamentoNFCe(const QString &resposta, TRetornoManager &retorno)
{
    tresCampos(resposta, delimitador, retorno.protocoloCancelamento, retorno.codigoRetorno, retorno.descricaoRetorno);
}

void TF_eDoc::requisitarCancelamentoNFCe(const QString &chave, const QString &justificativa, TRetornoManager &retorno, TTipoEnvioNFCe tipo, double id_cupom)
{
    TDataSet *p = parametrosCupom();
    const QString cnpj = p->FieldByName(QStringLiteral("CNPJ"))->AsString();
    const QString grupo = p->FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString();
    // The service reads this line as it is sent, nothing decoded: the values go as stored, and one
    // that would end its field early and start another is refused before anything is sent.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    if (!soDigitos.match(chave).hasMatch())
        throw Exception(QStringLiteral("Atenção! A chave de acesso do cupom deve conter somente números!"));
    if (AlteraCamposManagerEdoc(justificativa, QStringLiteral("&")))
        throw Exception(QStringLiteral("Atenção! A justificativa do cancelamento não pode conter \"&\" nem quebras de linha!"));
    if (AlteraCamposManagerEdoc(cnpj, QStringLiteral("&")) || AlteraCamposManagerEdoc(grupo, QStringLiteral("&")))
        throw Exception(QStringLiteral("Atenção! O CNPJ e o grupo do Manager eDoc não podem conter \"&\" nem quebras de linha!"));
    const QString resposta = managerPost(tipoCupom(tipo) + QStringLiteral("/cancela"),
                                         {QStringLiteral("ChaveNota=") + chave + QStringLiteral("&Justificativa=") + justificativa, QStringLiteral("CNPJ=") + cnpj,
                                          QStringLiteral("Grupo=") + grupo});
    validaException(resposta);
    retorno.id_documento = id_cupom;
    lerRetornoCancelamentoNFCe(resposta, retorno);
}

void TF_eDoc::CancelarNFCe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, TRichEdit *mmFita, const QString &UserName,
                           TTipoEnvioNFCe TipoEnvio)
{
    const QString nome = nomeTipo(TipoEnvio);
    corLogCupom(mmFita, clr::clBlack);
    RegistrarLogNFCe(kSeparador, mmFita, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("Cancelando ") + nome + QStringLiteral("..."), mmFita, id_Cupom);
    bool abortado = false;
    TDatabase *db = conexaoCupom();
    Q_Cancelamento_NFCe->Close();
    Q_Cancelamento_NFCe->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_Cupom);
    Q_Cancelamento_NFCe->Open();
    if (Q_Cancelamento_NFCe->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação \"Autorizada\"!"), Caption(),
                   MB_OK | MB_ICONWARNING);
    } else {
        const QString chaveGravada = Q_Cancelamento_NFCe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        if (!db->InTransaction())
            db->StartTransaction();
        try {
            if (verificarFechamentoCaixa(id_Cupom))
                throw Exception(QStringLiteral("Fechamento de caixa já realizado."));
            setarSituacaoNFCeCancelada(fDataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), Justificativa, UserName, id_Cupom);
            TRetornoManager retorno;
            requisitarCancelamentoNFCe(chaveGravada, Justificativa, retorno, TipoEnvio, id_Cupom);
            const QString texto = retorno.descricaoRetorno;
            if (TipoEnvio != TTipoEnvioNFCe::TeCFE) {
                retorno = TRetornoManager();
                consultarChaveNFCe(chave_Acesso, TipoEnvio, retorno, id_Cupom);
            }
            if (retorno.situacao != QLatin1String("C")) {
                corLogCupom(mmFita, clr::clRed);
                RegistrarLogNFCe(QStringLiteral("   ") + texto, mmFita, id_Cupom);
                if (db->InTransaction())
                    db->Rollback();
            } else {
                gravarProtocoloCancelamentoNFCe(chaveGravada, retorno.protocoloCancelamento, id_Cupom);
                corLogCupom(mmFita, clGreen);
                RegistrarLogNFCe(QStringLiteral("   Evento Registrado e Vinculado a ") + nome + QStringLiteral("!"), mmFita, id_Cupom);
                if (db->InTransaction())
                    db->Commit();
            }
        } catch (const std::exception &e) {
            const QString erro = QString::fromUtf8(e.what());
            MessageBox(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + erro, Caption(), MB_OK | MB_ICONERROR);
            if (db->InTransaction())
                db->Rollback();
            corLogCupom(mmFita, clr::clRed);
            RegistrarLogNFCe(QStringLiteral("   ") + erro, mmFita, id_Cupom);
            abortado = true;
        }
    }
    corLogCupom(mmFita, clr::clBlack);
    RegistrarLogNFCe(kSeparador, mmFita, id_Cupom);
    if (abortado)
        throw EAbort();
}

QString TF_eDoc::requisitarDescarteNFCe(const QString &chave, TTipoEnvioNFCe tipo)
{
    try {
        const QString resposta = managerPost(tipoCupom(tipo) + QStringLiteral("/descarta"), {QStringLiteral("chaveNota=") + CodificaURL(chave)});
        validaException(resposta);
        return resposta;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao descartar no Manager e-Doc! ") + QString::fromUtf8(e.what()));
    }
}

void TF_eDoc::DescartarNFCe(double id_cupom, const QString &chave_Acesso, TRichEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    RegistrarLogNFCe(kSeparador, mmFita, id_cupom);
    RegistrarLogNFCe(QStringLiteral("   Descartando ") + nomeTipo(TipoEnvio) + QStringLiteral("..."), mmFita, id_cupom);
    const QString resposta = requisitarDescarteNFCe(chave_Acesso, TipoEnvio);
    RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, id_cupom);
    validaException(resposta);
    RegistrarLogNFCe(kSeparador, mmFita, id_cupom);
}

QString TF_eDoc::requisitarInutilizacaoNFCe(const QString &serie, const QString &inicio, const QString &fim, const QString &justificativa,
                                            TTipoEnvioNFCe tipo)
{
    TDataSet *p = parametrosCupom();
    const QString ano = ServerDate().toString(QStringLiteral("yy"));
    return managerPost(tipoCupom(tipo) + QStringLiteral("/inutiliza"),
                       {QStringLiteral("Ano=") + ano, QStringLiteral("Serie=") + CodificaURL(serie), QStringLiteral("NFIni=") + CodificaURL(inicio),
                        QStringLiteral("NFFin=") + CodificaURL(fim), QStringLiteral("CNPJ=") + CodificaURL(p->FieldByName(QStringLiteral("CNPJ"))->AsString()),
                        QStringLiteral("Justificativa=") + CodificaURL(justificativa)});
}

void TF_eDoc::lerRetornoInutilizacaoNFCe(const QString &resposta, TRetornoManager &retorno)
{
    tresCampos(resposta, delimitador, retorno.protocolo, retorno.codigoRetorno, retorno.descricaoRetorno);
}

void TF_eDoc::validarRetornoInutilizacaoNFCe(const QString &resposta)
{
    const QString maiusculas = resposta.toUpper();
    if (resposta.contains(QLatin1String("EXCEPTION")) || maiusculas.contains(QLatin1String("REJEICAO")) ||
        maiusculas.contains(QStringLiteral("REJEIÇÃO")) || resposta.contains(QLatin1String("|102|")))
        throw Exception(aposSegundoDelimitador(resposta, delimitador));
}

TRetornoManager TF_eDoc::InutilizarNFCe(const QString &Serie, const QString &NotaIni, const QString &NotaFin, const QString &motivo, bool MostrarExcecao,
                                        TTipoEnvioNFCe TipoEnvio)
{
    TRetornoManager retorno;
    const QString resposta = requisitarInutilizacaoNFCe(Serie, NotaIni, NotaFin, motivo, TipoEnvio);
    lerRetornoInutilizacaoNFCe(resposta, retorno);
    retorno.retorno_completo = resposta;
    if (MostrarExcecao)
        validarRetornoInutilizacaoNFCe(resposta);
    return retorno;
}
