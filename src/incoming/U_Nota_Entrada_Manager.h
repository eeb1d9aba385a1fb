#pragma once
// The document-manager connection the incoming-invoice screens share: a company's parameters,
// the base address, the headers and Basic credential of every request, the NF-e XML by key, the
// manual load of an XML file and how an error answer is read.
#include "net/HttpClient.h"

#include <QString>
#include <QStringList>

class TDataSet;

struct ParametrosManagerEntrada {
    QString host, porta, grupo, usuario, senha, delimitador, cnpj, ambiente, fusoHorario, uf;
};

// The statement of a company's parameters (XML_HOST ... EDOC_DELIMITADOR, CNPJ digits,
// environment, the state's time zone and the state), with `condicaoEmpresa` on p.codigo_empresa.
QString SqlParametrosManagerEntrada(const QString &tag, const QString &condicaoEmpresa, bool hostMinusculo);
// The parameters of the query's current row (all empty without a row).
ParametrosManagerEntrada LeParametrosManagerEntrada(TDataSet *q);
// The message of every missing parameter, in the order host, port, group, user, password and
// delimiter.
QStringList ParametrosManagerAusentes(const ParametrosManagerEntrada &p);

class TConexaoManagerEntrada {
public:
    QString ServerURL;
    QString delimitador = QStringLiteral("|");
    QString ambiente;
    net::HttpClient IdHTTP1;

    // The base address, the headers "encode", "cnpj" and "grupo" and the Basic credential; the
    // credential goes over plain http only when the installation's scheme is http.
    void Prepara(const ParametrosManagerEntrada &p);
    // The NF-e (nfeProc) of a key, or the service's error answer; transport failures raise.
    QString XmlPorChave(const QString &chave) const;
    // Posts a file's text (form field "arquivo", URL-encoded once); any failure raises.
    QString ImportaArquivo(const QString &texto) const;
    // The address of a note's DANFE as PDF ("nfe/imprime" with Url=1); an HTTP error or an
    // error answer raises.
    QString EnderecoDanfe(const QString &chave) const;

private:
    net::HttpRequest requisicao(const QString &caminho) const;
    QString m_grupo, m_cnpj, m_usuario, m_senha;
};

// The text of the answer's failure when it is an error answer ("EXCEPTION" in any letter case):
// the fixed text of a document not found (also shown as a warning box), otherwise the answer
// after its first two fields. Raises that text; a good answer returns.
void VerificaRetornoManager(const QString &texto, const QString &delimitador);
// The fixed text of a document the service does not hold.
QString TextoNotaNaoEncontradaManager();
// What the clerk reads of an answer: its last field ("OK|Arquivo importado. Chave …" gives
// "Arquivo importado. Chave …", "|241|Rejeição: …" gives "Rejeição: …"), the status codes and the
// exception's name before it left out; an answer without fields stands as it is.
QString MensagemRetornoManager(const QString &texto, const QString &delimitador);
// A file's text: by its byte-order mark, otherwise the workstations' ANSI code page (Windows-1252).
QString TextoArquivoXml(const QByteArray &conteudo);
