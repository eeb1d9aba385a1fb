// The coupon operations of the document-manager simulator, under "nfce" and "nfe": the status
// text of each kind, the NFC-e mode ("modo=1", "FSDA", "10"), the consult asked with a view
// (filters joined by "and", the XML in CDATA on the line), voiding, printing (printer text or the address
// of a small PDF), the print manager and the e-mail.
#include "ManagerEdocSimulator.h"
#include "OnePagePdf.h"

#include <QRegularExpression>

namespace {

// The DANFE of a note as the service prints it from what it holds: number, series, key, the
// parties, the items and the totals; an NF-e on an A4 page, a coupon on a roll 80 mm wide.
QByteArray pdfDanfe(const QString &kind, const QString &chave, const ManagerEdocSimulator::Documento *d)
{
    // The kind decides the title, the type size and the page format; the fields printed are the
    // same for both.
    const bool cupom = kind == QLatin1String("nfce");
    QStringList l;
    l << (cupom ? QStringLiteral("DANFE NFC-e - Documento Auxiliar da NFC-e") : QStringLiteral("DANFE - Documento Auxiliar da Nota Fiscal Eletrônica"));
    if (!d) {
        // An unknown key still yields a readable PDF with a notice, not an error answer.
        l << QStringLiteral("Chave de acesso: ") + chave << QStringLiteral("Documento não encontrado");
    } else {
        // The fields come from the stored TX2 text, read anew for each PDF; a field missing there
        // prints as empty.
        const ManagerEdocSimulator::CamposTx2 t = ManagerEdocSimulator::camposTx2(d->tx2);
        auto n = [&t](const char *c) { return t.nota.value(QString::fromLatin1(c)).trimmed(); };
        // The CNPJ wins when both are present, so a party identified by CPF must have an empty
        // CNPJ field.
        auto doc = [](const QString &cnpj, const QString &cpf) { return !cnpj.isEmpty() ? QStringLiteral("CNPJ ") + cnpj : QStringLiteral("CPF ") + cpf; };
        l << QStringLiteral("Nº %1 Série %2").arg(d->numero.trimmed(), d->serie.trimmed());
        l << QStringLiteral("Chave de acesso: ") + chave;
        // The protocol line is left out for a document that has none.
        if (!d->protocolo.isEmpty())
            l << QStringLiteral("Protocolo de autorização: ") + d->protocolo + QStringLiteral(" ") + d->dtAutorizacao;
        l << QStringLiteral("Emitente: ") + n("XNOME_C03") << QStringLiteral("  ") + doc(n("CNPJ_C02"), n("CPF_C02A"));
        l << QStringLiteral("Destinatário: ") + n("XNOME_E04") << QStringLiteral("  ") + doc(n("CNPJ_E02"), n("CPF_E03"));
        l << QStringLiteral("Itens:");
        for (const auto &i : t.itens) {
            auto v = [&i](const char *c) { return i.value(QString::fromLatin1(c)).trimmed(); };
            // Two lines for each item: number, code and description, then quantity, unit, unit
            // price and total.
            l << QStringLiteral("%1 %2 %3").arg(v("NITEM_H02"), v("CPROD_I02"), v("XPROD_I04"))
              << QStringLiteral("  %1 %2 x %3 = %4").arg(v("QCOM_I10"), v("UCOM_I09"), v("VUNCOM_I10A"), v("VPROD_I11"));
        }
        l << QStringLiteral("Valor dos produtos: ") + n("VPROD_W07") << QStringLiteral("Valor do frete: ") + n("VFRETE_W08")
          << QStringLiteral("Valor do desconto: ") + n("VDESC_W10") << QStringLiteral("Valor total da nota: ") + n("VNF_W16");
    }
    QList<QByteArray> linhas;
    // The PDF writer takes bytes, one per character; a character outside Latin-1 cannot be
    // represented here.
    for (const QString &x : l)
        linhas << x.toLatin1();
    const int tamanho = cupom ? 6 : 10;
    // The roll grows with the text. At size 6 a line takes 6 + 2 + 1 = 9 points, so 40 lines give
    // 40 + 360 = 400, while 28 lines give 292 and are raised to the minimum of 300. The A4 page
    // keeps 842 whatever the number of lines.
    const int altura = cupom ? std::max(300, 40 + int(linhas.size()) * (tamanho + tamanho / 3 + 1)) : 842;
    // In points, 226 is about 80 mm and 595 by 842 is A4.
    return services::linesPdf(linhas, cupom ? 226 : 595, altura, tamanho);
}

// The posted "name=value" fields, names in lower case; one encoded body is split into its lines.
QMap<QString, QString> camposPost(const QStringList &valores)
{
    // The first occurrence of a name wins and later ones are ignored. " Ano =25" is stored as
    // "ano" with "25": the name is trimmed, the value is kept as sent.
    QMap<QString, QString> campos;
    QStringList linhas;
    // Splitting each entry makes both forms equal: separate entries and one body holding several
    // lines. A value therefore cannot span lines; what follows a break is read as a new line.
    for (const QString &v : valores)
        linhas << v.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
    for (const QString &l : linhas) {
        const int igual = int(l.indexOf(QLatin1Char('=')));
        // A position above zero requires a non-empty name before the sign, so lines without one
        // are dropped.
        if (igual > 0 && !campos.contains(l.left(igual).trimmed().toLower()))
            campos.insert(l.left(igual).trimmed().toLower(), l.mid(igual + 1));
    }
    return campos;
}

}  // namespace

// Sorts the fields of a TX2 text into those of the note and one map for each item, names
// upper-cased. Group markers are skipped, so fields of groups outside the items land among the
// note's fields.
ManagerEdocSimulator::CamposTx2 ManagerEdocSimulator::camposTx2(const QString &tx2)
{
    CamposTx2 t;
    bool item = false;
    for (const QString &bruta : tx2.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts)) {
        const QString linha = bruta.trimmed();
        const int eq = int(linha.indexOf(QLatin1Char('=')));
        const QString nome = (eq < 0 ? linha : linha.left(eq)).toUpper();
        if (nome == QLatin1String("INCLUIRITEM")) {
            item = true;
            // Adds the item's map at once, so that last() below has an element whenever the item
            // flag is set.
            t.itens << QMap<QString, QString>();
        } else if (nome == QLatin1String("SALVARITEM")) {
            item = false;
        } else if (eq > 0 && !nome.startsWith(QLatin1String("INCLUIR")) && !nome.startsWith(QLatin1String("SALVAR"))) {
            QMap<QString, QString> &campos = item ? t.itens.last() : t.nota;
            // The first value of a name is kept, both for the note and within an item. For
            // example, two XPROD_I04 lines in one item leave the first, while the next item has
            // its own.
            if (!campos.contains(nome))
                campos.insert(nome, linha.mid(eq + 1));
        }
    }
    return t;
}

// Serves the address that the print operation hands out for url=1. An empty optional means the
// request is not for a coupon or NF-e PDF.
std::optional<LocalServer::Response> ManagerEdocSimulator::arquivoCupom(const Chamada &c) const
{
    if ((c.kind != QLatin1String("nfce") && c.kind != QLatin1String("nfe")) || c.operation.toLower() != QLatin1String("pdf"))
        return std::nullopt;
    const QString chave = c.query.value(QStringLiteral("chavenota")).trimmed();
    // Points into m_documentos and is not a copy; it stays valid because nothing here changes the
    // map.
    const Documento *d = nullptr;
    // The call carries no account, so the key is looked up in each of them. If several hold it,
    // the last in map order is printed.
    for (const auto &conta : m_documentos)
        if (const auto it = conta.constFind(chave); it != conta.constEnd())
            d = &*it;
    LocalServer::Response r;
    r.body = pdfDanfe(c.kind, chave, d);
    r.contentType = QByteArrayLiteral("application/pdf");
    r.delayMs = m_delay;
    return r;
}

// NFC-e: the mode, then the normal service's switch, the contingency service and the tax
// authority's service, each as "code text". NF-e: the mode, then both services with the code in
// a column of thirteen characters.
LocalServer::Response ManagerEdocSimulator::statusCupom(const Chamada &c) const
{
    // An expired certificate replaces the whole status, for both kinds.
    if (!m_vencidoDesde.isEmpty())
        return texto(QStringLiteral("Erro: Certificado vencido em %1. Renove o certificado digital.").arg(m_vencidoDesde));
    // Any value other than "1" is reported as homologation.
    const QString ambiente = m_ambiente == QLatin1String("1") ? QStringLiteral("1 - Produção") : QStringLiteral("2 - Homologação");
    const QString modo = m_modos.value(c.kind);
    // The first NORMAL line follows the stored mode and reads Ativo for exactly "NORMAL"; after a
    // change to FSDA or OFFLINE it reads Inativo, while the later NORMAL=107 line stays the same.
    if (c.kind == QLatin1String("nfce"))
        return texto(QStringLiteral("AMBIENTE=%1\r\nMODOATUAL=%2\r\nNORMAL=%3\r\nSCAN=999 Inativo\r\nNORMAL=107 Serviço em Operação\r\n[Estatística]\r\n"
                                    "Documentos=%4")
                         .arg(ambiente, modoNoStatus(modo), modo == QLatin1String("NORMAL") ? QStringLiteral("Ativo") : QStringLiteral("Inativo"))
                         .arg(m_documentos.size()));
    // One line with fields parted by bars. leftJustified pads "107" with ten spaces, so the text
    // starts at the fourteenth character.
    return texto(QStringLiteral("AMBIENTE=%1|MODOATUAL=%2|SCAN=%3Inativo|NORMAL=%4Serviço em Operação|[Estatística]|Documentos=%5")
                     .arg(ambiente, modoNoStatus(modo), QStringLiteral("999").leftJustified(13), QStringLiteral("107").leftJustified(13))
                     .arg(m_documentos.size()));
}

// Filters the account's documents, then writes one line for each match with the requested fields
// in the order asked.
LocalServer::Response ManagerEdocSimulator::consultaCupom(const Chamada &c, const Conta &conta) const
{
    // "chave=K and situacao=AUTORIZADA": every condition must hold.
    QList<QPair<QString, QString>> condicoes;
    // The pattern needs white space on both sides of "and", so the letters inside a value do not
    // split it.
    for (const QString &parte : c.query.value(QStringLiteral("filtro")).split(QRegularExpression(QStringLiteral("\\s+and\\s+"), QRegularExpression::CaseInsensitiveOption))) {
        const int eq = int(parte.indexOf(QLatin1Char('=')));
        if (eq > 0)
            condicoes << qMakePair(parte.left(eq).trimmed().toLower(), parte.mid(eq + 1).trimmed());
    }
    QList<Documento> achados;
    for (const Documento &d : m_documentos.value(chaveConta(conta))) {
        // Without a readable condition nothing matches, and a missing filter ends in the exception
        // below instead of listing the account.
        bool ok = !condicoes.isEmpty();
        // Key and batch must be equal, the situation may differ in case, and an unknown field name
        // fails the document. So "chave=K and situacao=autorizada" finds K if it is authorised,
        // but adding "and serie=1" finds nothing.
        for (const auto &k : condicoes)
            if (k.first == QLatin1String("chave") ? d.chave != k.second
                : k.first == QLatin1String("situacao") ? d.situacao.compare(k.second, Qt::CaseInsensitive) != 0
                : k.first == QLatin1String("lote")     ? d.lote != k.second
                                                       : true)
                ok = false;
        if (ok)
            achados << d;
    }
    if (achados.isEmpty())
        return excecao(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Nenhum registro encontrado para o filtro %1").arg(c.query.value(QStringLiteral("filtro"))));
    // The value "1" is the one limit honoured. The documents come in key order, so the lowest
    // matching key is kept.
    if (c.query.value(QStringLiteral("limite")) == QLatin1String("1"))
        achados = achados.mid(0, 1);
    const QStringList campos = c.query.value(QStringLiteral("campos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList linhas;
    for (const Documento &d : achados) {
        // Line breaks are taken out of the XML because they separate the records of the answer.
        // The literal text \linedelimiter is added inside the CDATA. The column stays empty when
        // the document has no XML or xmlNaConsulta is false.
        QStringList valores;
        for (const QString &cp : campos)
            valores << (cp.trimmed().toLower() == QLatin1String("xmldestinatario")
                            ? (d.xml.isEmpty() || !d.xmlNaConsulta ? QString()
                                                                   : QStringLiteral("<![CDATA[") + QString(d.xml).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')) +
                                                                         QStringLiteral("\\linedelimiter]]>"))
                            : campo(d, cp));
        linhas << valores.join(m_delimitador);
    }
    return texto(linhas.join(QStringLiteral("\r\n")));
}

// Answers the print manager first, then the operations of "nfce" and "nfe". An empty optional
// leaves the request unanswered here, for instance a consult without a view or a mode change for
// "nfe".
std::optional<LocalServer::Response> ManagerEdocSimulator::cupom(const Chamada &c, const Conta &conta)
{
    const QString op = c.operation.toLower();
    if (c.kind == QLatin1String("printmanager")) {
        // This form names the account in its body, so both fields are compared with the connection
        // before the document is looked up.
        const QMap<QString, QString> campos = camposPost(c.valores);
        if (campos.value(QStringLiteral("cnpj")) != conta.cnpj || campos.value(QStringLiteral("grupo")) != conta.grupo)
            return excecao(QStringLiteral("EspdManPrintManagerException"), QStringLiteral("CNPJ ou grupo diferente da conexão"));
        const QString chave = campos.value(QStringLiteral("chave"));
        if (!m_documentos.value(chaveConta(conta)).contains(chave))
            return excecao(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Documento %1 não encontrado").arg(chave));
        return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("Documento %1 enviado ao PrintManager (%2)").arg(chave, campos.value(QStringLiteral("visao"))));
    }
    if (c.kind != QLatin1String("nfce") && c.kind != QLatin1String("nfe"))
        return std::nullopt;
    if (op == QLatin1String("status"))
        return statusCupom(c);
    if (op == QLatin1String("modo") && c.kind == QLatin1String("nfce") && c.query.contains(QStringLiteral("modo"))) {
        const QString pedido = c.query.value(QStringLiteral("modo")).trimmed().toUpper();
        // "1" gives NORMAL, "fsda" in any case gives FSDA and "10" gives OFFLINE; an empty result
        // marks an invalid request.
        const QString novo = pedido == QLatin1String("1")      ? QStringLiteral("NORMAL")
                             : pedido == QLatin1String("FSDA") ? QStringLiteral("FSDA")
                             : pedido == QLatin1String("10")   ? QStringLiteral("OFFLINE")
                                                               : QString();
        if (novo.isEmpty())
            return excecao(QStringLiteral("EspdManModeException"), QStringLiteral("Modo %1 inválido").arg(pedido));
        // Stored under the kind, where statusCupom reads it for the next status.
        m_modos.insert(c.kind, novo);
        return texto(QStringLiteral("1") + m_delimitador + QStringLiteral("Modo alterado para %1").arg(novo));
    }
    // Requires the view parameter; without it the request falls through to the empty optional at
    // the end.
    if (op == QLatin1String("consulta") && c.query.contains(QStringLiteral("visao")))
        return consultaCupom(c, conta);
    // The form is checked here for CNPJ, presence of fields and length of the justification, each
    // raising an exception. The range itself is judged by inutiliza, which answers with a
    // rejection code in the text.
    if (op == QLatin1String("inutiliza")) {
        const QMap<QString, QString> campos = camposPost(c.valores);
        if (campos.value(QStringLiteral("cnpj")) != conta.cnpj)
            return excecao(QStringLiteral("EspdManInutilizacaoException"), QStringLiteral("CNPJ da inutilização diferente da conexão"));
        for (const char *k : {"ano", "serie", "nfini", "nffin"})
            if (campos.value(QString::fromLatin1(k)).trimmed().isEmpty())
                return excecao(QStringLiteral("EspdManInutilizacaoException"), QStringLiteral("Campo %1 não informado").arg(QString::fromLatin1(k)));
        // Measured after trimming, so padding with spaces does not reach the fifteen characters.
        if (campos.value(QStringLiteral("justificativa")).trimmed().size() < 15)
            return excecao(QStringLiteral("EspdManInutilizacaoException"), QStringLiteral("Justificativa deve ter no mínimo 15 caracteres"));
        return texto(inutiliza(conta, c.kind, campos, campos.value(QStringLiteral("nfini")), campos.value(QStringLiteral("nffin"))));
    }
    if (op == QLatin1String("imprime")) {
        // The document must belong to the connection's account, for the address as well as for the
        // printer.
        const QString chave = c.query.value(QStringLiteral("chavenota"));
        if (!m_documentos.value(chaveConta(conta)).contains(chave))
            return excecao(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Documento %1 não encontrado").arg(chave));
        // The address leads back to this server, where arquivoCupom builds the PDF for the same
        // kind and key.
        if (c.query.value(QStringLiteral("url")) == QLatin1String("1"))
            return texto(m_server->baseUrl() + QStringLiteral("/ManagerAPIWeb/%1/pdf?ChaveNota=%2").arg(c.kind, chave));
        const QString impressora = c.query.value(QStringLiteral("impressora"));
        return texto(QStringLiteral("Documento %1 enviado para a impressora %2").arg(chave, impressora.isEmpty() ? QStringLiteral("padrão") : impressora));
    }
    if (op == QLatin1String("email")) {
        const QMap<QString, QString> campos = camposPost(c.valores);
        const QString chave = campos.value(QStringLiteral("chavenota"));
        // The recipient is checked before the document, so a form lacking both reports the
        // recipient.
        if (campos.value(QStringLiteral("emaildestinatario")).isEmpty())
            return excecao(QStringLiteral("EspdManEmailException"), QStringLiteral("Destinatário não informado"));
        if (!m_documentos.value(chaveConta(conta)).contains(chave))
            return excecao(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Documento %1 não encontrado").arg(chave));
        // The comma is part of the fixed text; m_delimitador has no effect on this answer.
        return texto(QStringLiteral("OK,E-mail enviado com sucesso"));
    }
    return std::nullopt;
}
