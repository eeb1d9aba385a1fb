// E-mail lines of the TX2 text, the log line of one answer of the service and small lookups of
// a note.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_LeituraTX2.h"

#include "module/Rotinas.h"

void TF_eDoc::buscarEmailsNota(int id_nota, QString &destinatarios, QString &numero, QString &transportadora)
{
    // Read straight from the connection: a batch asks this of every note.
    const edoc_sql::Leitura q(QStringLiteral("SELECT /*PRG#4117*/ 'D' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO\n"
                                             "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                                             "  JOIN NOVRA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = NF.ID_ENTIDADE_DEST AND EE.TIPO_MAIL = 'FA'\n"
                                             " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA\n"
                                             "UNION ALL\n"
                                             "SELECT 'T' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO\n"
                                             "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                                             "  JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA\n"
                                             "  JOIN NOVRA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE AND EE.TIPO_MAIL = 'FA'\n"
                                             " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA"),
                              {{QStringLiteral("ID_NOTA"), id_nota}});
    QStringList d, t;
    numero.clear();
    for (int r = 0; r < q.linhas(); ++r) {
        (q.texto(r, 0) == QLatin1String("D") ? d : t) << q.texto(r, 1);
        numero = q.texto(r, 2);
    }
    destinatarios = d.join(QLatin1Char(','));
    transportadora = t.join(QLatin1Char(','));
}

namespace {

void incluiEmails(QStringList &tx2, const QString &destinatarios, const QString &transportadora)
{
    if (!destinatarios.isEmpty() && !transportadora.isEmpty()) {
        tx2 << QStringLiteral("EmailDestinatario=") + destinatarios << QStringLiteral("EmailCCo=") + transportadora;
    } else if (!destinatarios.isEmpty()) {
        tx2 << QStringLiteral("EmailDestinatario=") + destinatarios;
    } else if (!transportadora.isEmpty()) {
        tx2 << QStringLiteral("EmailDestinatario=") + transportadora;
    }
}

}  // namespace

void TF_eDoc::incluirEmailNFe(TNFe &nota)
{
    QString destinatarios, numero, transportadora;
    buscarEmailsNota(nota.id_nota, destinatarios, numero, transportadora);
    incluiEmails(nota.NFe, destinatarios, transportadora);
    if (!destinatarios.isEmpty() || !transportadora.isEmpty())
        nota.NFe << QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + numero
                 << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ") << QStringLiteral("AnexaPDF=1");
}

void TF_eDoc::incluirEmailNFSe(TNFe &nota)
{
    QString destinatarios, numero, transportadora;
    buscarEmailsNota(nota.id_nota, destinatarios, numero, transportadora);
    destinatarios.replace(QLatin1Char(','), QLatin1Char(';'));
    transportadora.replace(QLatin1Char(','), QLatin1Char(';'));
    incluiEmails(nota.NFe, destinatarios, transportadora);
    if (!destinatarios.isEmpty() || !transportadora.isEmpty())
        nota.NFe << QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ") + numero
                 << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
}

void TF_eDoc::exibirRetornoManager(const TRetornoManager &retorno, const QString &prefixo)
{
    const QString s = retorno.situacao;
    const QString inicio = prefixo + QStringLiteral(": ") + retorno.numero_documento + QStringLiteral(" : ");
    const QString comCodigo = inicio + QStringLiteral("Código ") + retorno.codigoRetorno.trimmed() + QStringLiteral("  ") + retorno.descricaoRetorno;
    static const QStringList contingencias = {QStringLiteral("FS-DA"), QStringLiteral("DPEC"), QStringLiteral("SCAN"), QStringLiteral("EPEC")};
    if ((s == QLatin1String("P") && contingencias.contains(retorno.descricaoFormaEmissao)) || s == QLatin1String("C"))
        exibirLog(inicio + retorno.descricaoRetorno, QColor(0, 128, 0));
    else if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        exibirLog(comCodigo, clr::clRed);
    else if (s == QLatin1String("A"))
        exibirLog(inicio + retorno.descricaoRetorno, QColor(0, 128, 0));
    else
        exibirLog(comCodigo, clr::clBlack);
}

QString TF_eDoc::modeloDocumentoNota(double id_nota)
{
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT /*PRG#4117*/ NVL(M.CODIGO, '55') CODIGO FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                                 "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
                                 " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA"));
    q.ParamByName(QStringLiteral("ID_NOTA"))->SetAsFloat(id_nota);
    q.Open();
    return q.IsEmpty() ? QStringLiteral("55") : q.Fields(0)->AsString();
}

double TF_eDoc::tipoDocumentoNota(double id_nota)
{
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT /*PRG#4117*/ TIPO_DOCUMENTO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA"));
    q.ParamByName(QStringLiteral("ID_NOTA"))->SetAsFloat(id_nota);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}

void TF_eDoc::buscarXmlCancelamentoNFe(const QString &chave, QString &xml)
{
    try {
        const QString resposta =
            managerGet(QStringLiteral("nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=") + CodificaURL(chave));
        validaException(resposta);
        const QString fim = QStringLiteral("</procCancNFe>");
        const QString texto = resposta.mid(9);
        const int i = int(texto.indexOf(fim));
        // Without its end tag the answer holds no cancellation document: nothing is kept.
        if (i < 0) {
            exibirLog(QStringLiteral("XML de cancelamento da NFe ") + chave + QStringLiteral(" não encontrado na resposta do Manager eDoc."), clr::clRed);
            return;
        }
        xml = texto.left(i + fim.size());
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}
