// The CT-e routes of the document-manager simulator: the batch of CT-e TX2 text, resolve (with
// scripted paralysed answers), discard and the authorised XML by key with the account's group and
// CNPJ; the consultations are the shared ones.
#include "ManagerEdocSimulator.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// Returns the part after the first "nome=" entry, the name matched without regard to case. With
// nome "arquivo", the entry "Arquivo=Formato=tx2" gives "Formato=tx2": later equals signs and line
// breaks stay in the value. A missing field gives an empty string, so the callers treat missing
// and empty alike.
QString valorFormulario(const QStringList &valores, const QString &nome)
{
    for (const QString &v : valores)
        if (v.startsWith(nome + QLatin1Char('='), Qt::CaseInsensitive))
            return v.mid(nome.size() + 1);
    return QString();
}

}  // namespace

// Scripts the answer resolveCTe gives for this key; a second call for the same key replaces the
// first. It takes m_mutex itself, so a caller that already holds that mutex would deadlock.
void ManagerEdocSimulator::respostaResolveCTe(const QString &chave, const QString &texto)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_respostasResolveCTe.insert(chave, texto);
}

// Picks the CT-e operation by its lower-cased name. An empty optional means the operation is not
// one of these four, which is not the same as an error answer.
std::optional<LocalServer::Response> ManagerEdocSimulator::rotaCTe(const Chamada &c, const Conta &conta)
{
    const QString op = c.operation.toLower();
    if (op == QLatin1String("envia"))
        return enviaCTe(c, conta);
    if (op == QLatin1String("resolve"))
        return resolveCTe(c, conta);
    if (op == QLatin1String("descarta"))
        return descartaCTe(c, conta);
    if (op == QLatin1String("xml"))
        return xmlCTe(c, conta);
    return std::nullopt;
}

// Runs the shared outcome first, then overwrites the reason with the CT-e wording; in the other
// order the shared step could undo it. The authorised XML is built last from the key and protocol
// now in the document.
void ManagerEdocSimulator::aplicaDesfechoCTe(Documento &d, Desfecho desfecho) const
{
    aplicaDesfecho(d, desfecho);
    switch (desfecho) {
    // AutorizaSemXml receives the XML as well, so xmlCTe can serve it by key.
    case Desfecho::Autoriza:
    case Desfecho::AutorizaSemXml:
        d.motivo = QStringLiteral("Autorizado o uso do CT-e");
        d.xml = QStringLiteral("<cteProc versao=\"3.00\"><CTe><infCte Id=\"CTe%1\"/></CTe><protCTe><infProt><nProt>%2</nProt></infProt></protCTe></cteProc>")
                    .arg(d.chave, d.protocolo);
        break;
    case Desfecho::Rejeita:
        d.motivo = QStringLiteral("Rejeição: Falha no Schema XML do CT-e");
        break;
    case Desfecho::Denega:
        d.motivo = QStringLiteral("Uso Denegado: Irregularidade fiscal do tomador");
        break;
    case Desfecho::FSDA:
        d.motivo = QStringLiteral("CT-e registrado em contingência FS-DA");
        break;
    // Other outcomes keep what aplicaDesfecho left in the document.
    default:
        break;
    }
}

// Parses the whole text before storing anything, so a malformed line leaves m_documentos
// untouched. The accepted order is the header lines, then for each CT-e: incluirCTe, its fields,
// salvarCTe, its groups one after another, and emaildestinatario as the closing line.
LocalServer::Response ManagerEdocSimulator::enviaCTe(const Chamada &c, const Conta &conta)
{
    const QString arquivo = valorFormulario(c.valores, QStringLiteral("arquivo"));
    if (arquivo.isEmpty())
        return excecao(QStringLiteral("EspdManTX2Exception"), QStringLiteral("Campo arquivo não informado"));
    // Recorded before parsing, so a batch that is refused below is kept here too.
    m_lotes << arquivo;
    auto erro = [this](const QString &texto) { return excecao(QStringLiteral("EspdManTX2Exception"), texto); };
    // Collects one CT-e while its lines are read. The email flag marks it as finished: no further
    // line is accepted for it, and the next incluirCTe requires it.
    struct CTe {
        QMap<QString, QString> campos;  // the CT-e's own fields, names upper-cased
        QStringList linhas;
        bool email = false;
    };
    QList<CTe> ctes;
    QString lote, versao, aberto;  // `aberto`: the group now open, upper-cased
    // noCTe is true between incluirCTe and salvarCTe, and cabecalho between incluirEnviCTe and
    // salvarEnviCTe. Groups are refused while noCTe is true, so noCTe and a non-empty aberto
    // exclude each other.
    bool tx2 = false, cabecalho = false, noCTe = false;
    // The two-character break comes first in the pattern so that it counts as one break.
    for (const QString &bruta : arquivo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        const QString linha = bruta.trimmed();
        // A line without an equals sign is a marker and eq stays -1; "nCT_12=7" splits at the
        // first sign into NCT_12 and 7.
        const int eq = int(linha.indexOf(QLatin1Char('=')));
        const QString nome = (eq < 0 ? linha : linha.left(eq)).toUpper();
        const QString valor = eq < 0 ? QString() : linha.mid(eq + 1).trimmed();
        // Lines before the first incluirCTe. Formato counts outside the header, idLote and versao
        // inside it, and anything else is refused.
        if (ctes.isEmpty() && nome != QLatin1String("INCLUIRCTE")) {
            if (nome == QLatin1String("INCLUIRENVICTE"))
                cabecalho = true;
            else if (nome == QLatin1String("SALVARENVICTE"))
                cabecalho = false;
            else if (cabecalho && nome == QLatin1String("IDLOTE"))
                lote = valor;
            else if (cabecalho && nome == QLatin1String("VERSAO"))
                versao = valor;
            else if (!cabecalho && nome == QLatin1String("FORMATO"))
                tx2 = valor.compare(QLatin1String("tx2"), Qt::CaseInsensitive) == 0;
            else
                return erro(QStringLiteral("Linha fora de um CT-e: %1").arg(linha));
            continue;
        }
        // A new CT-e may start once the previous one has closed its fields and groups and has its
        // emaildestinatario line.
        if (nome == QLatin1String("INCLUIRCTE")) {
            if (!aberto.isEmpty() || noCTe)
                return erro(QStringLiteral("incluirCTe dentro de %1").arg(aberto.isEmpty() ? QStringLiteral("outro CT-e") : aberto));
            if (!ctes.isEmpty() && !ctes.last().email)
                return erro(QStringLiteral("CT-e sem emaildestinatario"));
            ctes << CTe{};
            noCTe = true;
            continue;
        }
        CTe &atual = ctes.last();
        // Kept before the checks, so in an accepted CT-e the last stored line is the
        // emaildestinatario one, which the storing loop below relies on. The incluirCTe line
        // itself is not stored.
        atual.linhas << linha;
        if (atual.email)
            return erro(QStringLiteral("Linha após emaildestinatario: %1").arg(linha));
        // Must come before the general SALVAR branch, which would take this marker for the end of
        // a group named CTE.
        if (nome == QLatin1String("SALVARCTE")) {
            if (!noCTe)
                return erro(QStringLiteral("salvarCTe sem incluirCTe"));
            noCTe = false;
        } else if (nome.startsWith(QLatin1String("INCLUIR")) && eq < 0) {
            if (noCTe || !aberto.isEmpty())
                return erro(QStringLiteral("%1 dentro de outro grupo").arg(linha));
            // Drops the seven letters of INCLUIR, so "incluirParte" leaves PARTE open until
            // "salvarParte" matches it.
            aberto = nome.mid(7);
        } else if (nome.startsWith(QLatin1String("SALVAR")) && eq < 0) {
            if (aberto != nome.mid(6))
                return erro(QStringLiteral("%1 sem incluir%2").arg(linha, linha.mid(6)));
            aberto.clear();
        } else if (nome == QLatin1String("EMAILDESTINATARIO") && !noCTe && aberto.isEmpty()) {
            // Reached after salvarCTe with no group open. Inside the CT-e's own fields the same
            // name is stored as an ordinary field.
            atual.email = true;
        } else if (eq > 0 && noCTe) {
            // A repeated field keeps its last value. Fields inside a group match no branch here
            // and survive just in linhas.
            atual.campos.insert(nome, valor);
        } else if (eq > 0 && aberto.isEmpty()) {
            return erro(QStringLiteral("Campo fora de um grupo: %1").arg(linha));
        }
    }
    // Checked after the loop because Formato may stand before or after the header.
    if (!tx2)
        return erro(QStringLiteral("Lote sem Formato=tx2"));
    // Catches text that ends early. An unclosed header also ends here, since salvarEnviCTe is
    // recognised just before the first incluirCTe.
    if (cabecalho || noCTe || !aberto.isEmpty() || (!ctes.isEmpty() && !ctes.last().email))
        return erro(QStringLiteral("Lote incompleto"));
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    // The FSDA mode changes the default outcome; an outcome scripted for the key still wins.
    const bool fsda = m_modos.value(QStringLiteral("cte")) == QLatin1String("FSDA");
    for (const CTe &cte : ctes) {
        const QString id = cte.campos.value(QStringLiteral("ID_3"));
        const QString chave = chaveDoId(id, QLatin1String("CTe"));
        if (chave.isEmpty())
            return erro(QStringLiteral("Chave de acesso inválida: %1").arg(id));
        Documento d;
        d.chave = chave;
        d.lote = lote;
        d.numero = cte.campos.value(QStringLiteral("NCT_12"));
        d.serie = cte.campos.value(QStringLiteral("SERIE_11"));
        // Cuts the 18 characters of "emaildestinatario=" by length, so the spelling's case does
        // not matter.
        d.email = cte.linhas.last().mid(QStringLiteral("emaildestinatario=").size());
        d.tx2 = cte.linhas.join(QStringLiteral("\r\n"));
        ++m_protocolo;
        aplicaDesfechoCTe(d, m_desfechos.value(chave, fsda ? Desfecho::FSDA : Desfecho::Autoriza));
        // Sending the same key again replaces the stored document.
        docs.insert(chave, d);
    }
    return texto(QStringLiteral("Lote %1 recebido").arg(lote.isEmpty() ? QStringLiteral("sem número") : lote));
}

// Scripted answers and scripted refusals are looked up before the document, so they work for keys
// the account does not hold and leave the stored state unchanged.
LocalServer::Response ManagerEdocSimulator::resolveCTe(const Chamada &c, const Conta &conta)
{
    const QString chave = valorFormulario(c.valores, QStringLiteral("chaveNota")).trimmed();
    // Tests for the key and not for a non-empty text, so an empty scripted answer is still sent.
    if (m_respostasResolveCTe.contains(chave))
        return texto(m_respostasResolveCTe.value(chave));
    if (m_recusasResolve.contains(chave))
        return excecao(m_recusasResolve.value(chave).first, m_recusasResolve.value(chave).second);
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    if (!docs.contains(chave))
        return excecao(QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("CTe %1 não foi encontrado").arg(chave));
    ++m_protocolo;
    // Resolving has its own table of outcomes, separate from the one used on sending, and
    // authorises by default.
    aplicaDesfechoCTe(docs[chave], m_desfechosResolve.value(chave, Desfecho::Autoriza));
    return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("CTe resolvido"));
}

// Removes the document from the connection's account, so a later resolve or XML request for the
// key finds nothing until it is sent again. The key is kept in m_descartadas.
LocalServer::Response ManagerEdocSimulator::descartaCTe(const Chamada &c, const Conta &conta)
{
    const QString chave = valorFormulario(c.valores, QStringLiteral("chaveNota")).trimmed();
    QMap<QString, Documento> &docs = m_documentos[chaveConta(conta)];
    if (!docs.contains(chave))
        return excecao(QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("CTe %1 não foi encontrado").arg(chave));
    docs.remove(chave);
    m_descartadas << chave;
    return texto(QStringLiteral("OK") + m_delimitador + QStringLiteral("CTe descartado"));
}

// A group or CNPJ left out of the query is not compared. A document whose XML is empty is answered
// like an unknown key.
LocalServer::Response ManagerEdocSimulator::xmlCTe(const Chamada &c, const Conta &conta) const
{
    // Group and CNPJ, when named, must be the connection's.
    if ((c.query.contains(QStringLiteral("grupo")) && c.query.value(QStringLiteral("grupo")) != conta.grupo) ||
        (c.query.contains(QStringLiteral("cnpj")) && c.query.value(QStringLiteral("cnpj")) != conta.cnpj))
        return excecao(QStringLiteral("EspdManAuthenticationException"), QStringLiteral("Grupo ou CNPJ diferente da conexão"));
    const QString chave = c.query.value(QStringLiteral("chavenota"));
    // Reads with value() because the method is const; an unknown account gives an empty map and no
    // entry is created.
    const QMap<QString, Documento> docs = m_documentos.value(chaveConta(conta));
    if (!docs.contains(chave) || docs.value(chave).xml.isEmpty())
        return excecao(QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("CTe %1 não foi encontrado").arg(chave));
    return texto(docs.value(chave).xml);
}
