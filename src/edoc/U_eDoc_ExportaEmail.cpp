// "Exporta XML", "Reenvia Email" and "Inutiliza" by document kind: the export of the selection's
// XML into a chosen folder, the service's e-mail of each document to its addressee (and, for
// NF-e, of their slips), and the dialogs that void number ranges.
#include "edoc/U_eDoc.h"

#include "db/DatabaseError.h"
#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_Inutilizacao_eDoc.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QColor kVerde(0, 128, 0);

struct Reabilita {
    TF_eDoc *f;
    ~Reabilita() { f->habilitarBotoes(true, false); }
};

}  // namespace

void TF_eDoc::inutilizarFacade()
{
    if (abaMDFeAtiva()) {
        MessageBox(QStringLiteral("Falta Desenvolver!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (abaCTeAtiva()) {
        auto *d = CreateForm<TF_Inutilizacao_CTe>(this);
        try {
            d->ShowModal();
        } catch (...) {
            delete d;
            throw;
        }
        delete d;
        return;
    }
    auto *d = CreateForm<TF_Inutilizacao_eDoc>(this);
    try {
        d->setarTipoInutilizacao(abaNFSeAtiva() ? 1 : 0);
        d->ShowModal();
    } catch (...) {
        delete d;
        throw;
    }
    delete d;
}

void TF_eDoc::exportarXmlFacade()
{
    auto seleciona = [this]() -> TQuery * {
        if (abaMDFeAtiva())
            return selecionarMDFe();
        if (abaCTeAtiva())
            return selecionarCTe();
        return selecionarNFe();
    };
    TQuery *sel = seleciona();
    sel->First();
    if (abaMDFeAtiva())
        verificaSelecaoExportaXMLMDFe(sel);
    else if (abaCTeAtiva())
        verificaSelecaoExportaXMLCTe(sel);
    else
        verificaSelecaoExportaXml(sel);
    if (MessageBox(QStringLiteral("Deseja realmente Exportar o XML?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Reabilita reabilita{this};
    habilitarBotoes(false, false);
    try {
        const QString pasta = SelectFolderDialog(QStringLiteral("Exporta XML"));
        if (pasta.isEmpty())
            return;
        RichProgresso->Clear();
        gerenciaExportacao(seleciona(), pasta);
        exibirLog(QString(), kVerde);
        exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, kVerde);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        exibirLog(QStringLiteral(" "), clr::clRed);
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

void TF_eDoc::gerenciaExportacao(TQuery *query, const QString &caminho)
{
    for (query->First(); !query->Eof(); query->Next()) {
        const QString chave = query->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        if (abaMDFeAtiva())
            exportarXMLMDFe(chave, caminho);
        else if (abaCTeAtiva())
            exportarXmlCTe(chave, caminho);
        else
            exportarXmlNFe(chave, caminho, query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    }
}

void TF_eDoc::exportarXmlCTe(const QString &chave, const QString &caminho)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"), clr::clBlack);
        if (!Q_Parametros->Active()) {
            Q_Parametros->Close();
            Q_Parametros->Open();
        }
        QString resposta = managerGet(QStringLiteral("cte/xml?Grupo=") + CodificaURL(Q_Parametros->FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()) +
                                      QStringLiteral("&CNPJ=") + CodificaURL(Q_Parametros->FieldByName(QStringLiteral("CNPJ"))->AsString()) +
                                      QStringLiteral("&chavenota=") + CodificaURL(chave));
        // The line breaks as a string list gives them back.
        resposta = resposta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))).join(QStringLiteral("\r\n"));
        validaException(resposta);
        // The file is named by the key's letters and digits only, inside the folder.
        QString nome = chave;
        nome.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        QFile f(QDir(caminho).filePath(nome + QStringLiteral(".xml")));
        const QByteArray conteudo = resposta.toUtf8();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(f.fileName()));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString texto = QString::fromUtf8(e.what());
        MessageBox(QStringLiteral("Problemas ao exportar XML!\r") + texto, Caption(), MB_OK | MB_ICONERROR);
        habilitarBotoes(true, false);
        throw Exception(texto);
    }
}

void TF_eDoc::reenviarEmailFacade()
{
    Reabilita reabilita{this};
    if (abaMDFeAtiva()) {
        TQuery *sel = selecionarMDFe();
        verificaSelecaoReenviarEmailMDFe(sel);
        if (MessageBox(QStringLiteral("Deseja reenviar o email da MDFe?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        RichProgresso->Clear();
        habilitarBotoes(false, false);
        gerenciaReenvioEmailsMDFe(selecionarMDFe());
        return;
    }
    if (abaCTeAtiva()) {
        TQuery *sel = selecionarCTe();
        sel->First();
        verificaSelecaoReenviarEmailCTe(sel);
        if (MessageBox(QStringLiteral("Deseja reenviar o email da CTe?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        RichProgresso->Clear();
        habilitarBotoes(false, false);
        gerenciaReenvioEmailsCte(selecionarCTe());
        return;
    }
    if (abaNFSeAtiva()) {
        gerenciaReenvioemailsNFSe(selecionarNFSe());
        return;
    }
    TQuery *sel = selecionarNFe();
    sel->First();
    verificaSelecaoReenviarEmail(sel);
    if (MessageBox(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        RichProgresso->Clear();
        habilitarBotoes(false, false);
        gerenciaReenvioemails(selecionarNFe());
    }
    // The slips may go again whatever was answered about the notes.
    if (Q_Parametros->Active() && Q_Parametros->FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO"))->AsInteger() == 1 &&
        MessageBox(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"), Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        RichProgresso->Clear();
        habilitarBotoes(false, false);
        gerarEnviarBoletos(selecionarNFe(), 1);
    }
}

void TF_eDoc::gerenciaReenvioemails(TQuery *query)
{
    for (query->First(); !query->Eof(); query->Next())
        reenviarEmailNFe(query->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), query->FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
                         query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(), query->FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat());
}

namespace {

// The addressee's e-mail requests of one document: one post of the whole encoded form per
// billing address; a failure ends this document's requests.
void enviaEmails(TF_eDoc *f, const QString &rota, const QString &chave, const QString &nome, const QString &numero, double id_entidade,
                 const QString &assunto, const QString &texto, const QString &semEmail, const QString &documento)
{
    try {
        f->exibirLog(QStringLiteral("Configurando envio de email..."), clr::clBlack);
        f->exibirLog(QStringLiteral("Carregando parâmetros..."), clr::clBlack);
        f->Q_email->Close();
        f->Q_email->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(id_entidade);
        f->Q_email->Open();
        if (f->Q_email->IsEmpty()) {
            f->exibirLog(semEmail + nome + documento + numero, clr::clRed);
            return;
        }
        for (f->Q_email->First(); !f->Q_email->Eof(); f->Q_email->Next()) {
            QStringList campos;
            const QList<QPair<QString, QString>> valores = {{QStringLiteral("EmailDestinatario"), f->Q_email->FieldByName(QStringLiteral("EMAIL"))->AsString()},
                                                            {QStringLiteral("ChaveNota"), chave},
                                                            {QStringLiteral("EmailCCo"), QString()},
                                                            {QStringLiteral("EmailCC"), QString()},
                                                            {QStringLiteral("Assunto"), assunto},
                                                            {QStringLiteral("Texto"), texto},
                                                            {QStringLiteral("AnexaPDF"), QStringLiteral("1")}};
            for (const auto &v : valores)
                if (!v.second.isEmpty())
                    campos << v.first + QLatin1Char('=') + v.second;
            f->exibirLog(QStringLiteral("Enviando email..."), clr::clBlack);
            const QString resposta = f->managerPost(rota, {CodificaURL(campos.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))});
            f->exibirLog(QStringLiteral("Recuperando retorno..."), clr::clBlack);
            f->validaException(resposta);
            f->exibirLog(resposta + (rota.startsWith(QLatin1String("cte")) ? QStringLiteral("! CTe: ") : QStringLiteral("! Nota: ")) + numero +
                             QStringLiteral(" ! Destinatário :") + nome,
                         kVerde);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        f->habilitarBotoes(true, false);
        f->exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

}  // namespace

void TF_eDoc::reenviarEmailNFe(const QString &chave, const QString &destinatario, const QString &numero, double id_entidade)
{
    enviaEmails(this, QStringLiteral("nfe/email"), chave, destinatario, numero, id_entidade, QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numero,
                QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"), QStringLiteral("Não  existe email cadastrado para destinatário: "),
                QStringLiteral(", nota :"));
}

void TF_eDoc::gerenciaReenvioEmailsCte(TQuery *query)
{
    static const char *const papeis[][2] = {{"REMETENTE_ID_ENTIDADE", "REMETENTE_RAZAO_SOCIAL"},
                                            {"EXPEDIDOR_ID_ENTIDADE", "EXPEDIDOR_RAZAO_SOCIAL"},
                                            {"RECEBEDOR_ID_ENTIDADE", "RECEBEDOR_RAZAO_SOCIAL"},
                                            {"DESTINATARIO_ID_ENTIDADE", "DESTINATARIO_RAZAO_SOCIAL"},
                                            {"TOMADOR_ID_ENTIDADE", "TOMADOR_RAZAO_SOCIAL"}};
    for (query->First(); !query->Eof(); query->Next()) {
        const TField *papel = query->FieldByName(QStringLiteral("TOMADOR_PAPEL"));
        const int p = papel->IsNull() ? -1 : papel->AsInteger();
        double entidade = 0;
        QString nome;
        if (p >= 0 && p <= 4) {
            entidade = query->FieldByName(QString::fromLatin1(papeis[p][0]))->AsFloat();
            nome = query->FieldByName(QString::fromLatin1(papeis[p][1]))->AsString();
        }
        enviarEmailCTe(query->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), nome, query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                       entidade);
    }
}

void TF_eDoc::enviarEmailCTe(const QString &chave, const QString &nome, const QString &numero, double id_entidade)
{
    enviaEmails(this, QStringLiteral("cte/email"), chave, nome, numero, id_entidade,
                QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero,
                QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"),
                QStringLiteral("Não existe email cadastrado para destinatário: "), QStringLiteral(", cte :"));
}
