/*
 * Composes e-mail notifications and writes them to the database queue. gerenciarNotificacoes comes
 * first: it stores the process and fills the candidate senders and the recipients. Enviar then
 * turns the selected recipients into a notification list, checks it, remembers its addresses and
 * hands it to notificar, which inserts one queue row per e-mail and one row per attachment.
 * Attachments and entities travel through these steps as shared pointers, so a change made to one
 * of them is seen by every holder. Helpers at the top turn loose QVariant values, exceptions and
 * file sizes into numbers and text.
 */
#include "framework/U_Notify.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kErro = QStringLiteral("Erro");

// The message text for the user. Exceptions of the framework's own type carry a QString and are
// asked for it directly; for the others the bytes of what() are decoded with the local 8-bit
// encoding.
QString mensagemDe(const std::exception &e)
{
    if (auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromLocal8Bit(e.what());
}

// Reads a number out of a loosely typed field. Invalid, null and unparsable values become 0, which
// notificar relies on: an attachment whose idEntidade was never set counts as 0 and so goes to
// every recipient.
double numero(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return sys::strToFloat(v.toString(), d) ? d : 0;
    }
    return v.toDouble();
}

// FormatFloat with "#.##": at most two decimals, no trailing zeros, no leading zero.
QString formato(double valor, const QString &sufixo)
{
    // Rounding comes before the text is split, so a carry reaches the integer part: 1.999 becomes
    // 2.00 and prints as "2", not as "1" with a fraction.
    const double arredondado = std::round(std::abs(valor) * 100.0) / 100.0;
    QString t = QString::number(arredondado, 'f', 2);
    QString inteiro = t.section(QLatin1Char('.'), 0, 0);
    QString fracao = t.section(QLatin1Char('.'), 1);
    // Drops the zeros at the right: 1.50 keeps "5" and 2.00 keeps nothing, in which case the
    // decimal separator is left out below as well.
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    if (inteiro == QLatin1String("0"))
        inteiro.clear();
    // The sign depends on the rounded value, so -0.001, which rounds to zero, does not leave a
    // lone minus.
    QString out = (valor < 0 && arredondado > 0 ? QStringLiteral("-") : QString()) + inteiro;
    if (!fracao.isEmpty())
        out += sys::formatSettings().DecimalSeparator + fracao;
    return out + sufixo;
}

}  // namespace

// Files the tag under the text of its variable. The tag must not be null, since it is read here. A
// second tag with the same name is added too, and ListaTags.IndexOf then finds the first of them.
void TEntidade::adicionarTag(std::shared_ptr<TTag> tag)
{
    // Taken before the move below, which leaves tag empty.
    const QString nome = TextoDoValor(tag->variavel);
    ListaTags.AddObject(nome, std::move(tag));
}

void TEntidade::adicionarTag(const QVariant &variavel, const QVariant &valor)
{
    auto tag = std::make_shared<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    adicionarTag(std::move(tag));
}

// A plain syntax check on one address; a list must be split at ";" first, because that character
// is itself refused. The tests run in an order that matters: the later ones index around the "@"
// and depend on the earlier ones.
bool EmailValido(const QString &endereco)
{
    static const QString invalidos = QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    if (endereco.size() <= 7)
        return false;
    if (endereco.count(QLatin1Char('@')) != 1 || !endereco.contains(QLatin1Char('.')))
        return false;
    const QChar primeiro = endereco.front();
    const QChar ultimo = endereco.back();
    // Besides refusing such addresses, this guarantees that the only "@" is neither first nor
    // last, so the positions arroba - 1 and arroba + 1 below exist.
    for (const QChar c : {primeiro, ultimo})
        if (c == QLatin1Char('.') || c == QLatin1Char('@'))
            return false;
    const int arroba = int(endereco.indexOf(QLatin1Char('@')));
    if (endereco.at(arroba + 1) == QLatin1Char('.') || endereco.at(arroba - 1) == QLatin1Char('.'))
        return false;
    for (const QChar c : endereco)
        if (invalidos.contains(c))
            return false;
    return true;
}

// An empty result means that the process has no address type of its own. alimentarGridDestinatario
// then fills in no address, and the user has to supply it.
QString TNotificador::TipoEmailProcesso(double idProcesso)
{
    if (idProcesso == 1)
        return QStringLiteral("FI");
    if (idProcesso == 2)
        return QStringLiteral("CP");
    return QString();
}

// Unlike TipoEmailProcesso this is never empty, because a stored address needs a type. "PE" is
// also what the recipient query puts in place of a null TIPO_MAIL.
QString TNotificador::TipoEmailGravacao(double idProcesso)
{
    const QString tipo = TipoEmailProcesso(idProcesso);
    return tipo.isEmpty() ? QStringLiteral("PE") : tipo;
}

QString TNotificador::NomeTipoEmail(const QString &tipo)
{
    if (tipo == QLatin1String("FI"))
        return QStringLiteral("Financeiro");
    if (tipo == QLatin1String("FA"))
        return QStringLiteral("Faturamento");
    if (tipo == QLatin1String("CO"))
        return QStringLiteral("Comercial");
    if (tipo == QLatin1String("EX"))
        return QStringLiteral("Exportação");
    if (tipo == QLatin1String("PE"))
        return QStringLiteral("Pessoal");
    if (tipo == QLatin1String("CP"))
        return QStringLiteral("Compras");
    // The fallback for every other code, the empty one included; the form asks for it with an
    // empty text to get the default of its SQL decode.
    return QStringLiteral("Transferencia de Arquivos");
}

// Starts a composition: stores the process data, then rebuilds the senders and the recipients from
// the database. listaAnexos is not touched, so attachments added before this call stay. Database
// errors are not caught here and reach the caller.
void TNotificador::gerenciarNotificacoes(double idTipoProcesso, const QString &tabela, std::shared_ptr<TListaEntidades> ListaEntidade,
                                         double vCodigoEmpresa, bool vExibiListaAnexos)
{
    // Must be set before alimentarGridDestinatario runs, which derives the address type from it.
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    ExibeListaAnexos = vExibiListaAnexos;
    Destinatarios.clear();

    Remetentes.clear();
    auto processo = NovaConsulta({QStringLiteral("select REMETENTE_DEFAULT from NOVRA.PROCESSO_NOTIFICACAO"),
                              QStringLiteral(" where ID_PROCESSO_NOTIFICACAO = :id_processo")});
    processo->ParamByName(QStringLiteral("id_processo"))->SetAsFloat(idProcesso);
    processo->Open();
    // The default sender of the process goes in first, and the preselection below takes the first
    // entry. A process without a row or without a default simply adds nothing.
    if (!processo->IsEmpty() && !processo->Fields(0)->IsNull())
        Remetentes << processo->Fields(0)->AsString();
    // The current user's own addresses follow, found through the employee record whose USERNAME
    // matches the database user. Both sides are trimmed so that padding does not prevent the
    // match. An address equal to the default is listed again.
    auto proprios = NovaConsulta({QStringLiteral("select m.EMAIL from NOVRA_RH.FUNCIONARIO f"),
                              QStringLiteral("  join NOVRA_VEN.ENTIDADE_EMAIL m on m.ID_ENTIDADE = f.ID_ENTIDADE"),
                              QStringLiteral(" where trim(f.USERNAME) = :usuario and m.EMAIL is not null"),
                              QStringLiteral(" order by m.ID_ENTIDADE_EMAIL")});
    proprios->ParamByName(QStringLiteral("usuario"))->SetAsString(UsuarioBanco().trimmed());
    proprios->Open();
    while (!proprios->Eof()) {
        Remetentes << proprios->Fields(0)->AsString();
        proprios->Next();
    }
    // value(0) gives an empty text when there is no candidate at all; validarListaDeEmail later
    // stops an e-mail without a sender.
    Remetente = Remetentes.value(0);

    // A null list is accepted and leaves the recipients empty. The list is read here before the
    // next statement moves the pointer into the member.
    if (ListaEntidade)
        alimentarGridDestinatario(*ListaEntidade);
    ListaEntidades = std::move(ListaEntidade);
}

// Appends one recipient for each entity found, in the order of the list. It does not clear
// Destinatarios; gerenciarNotificacoes has done so.
void TNotificador::alimentarGridDestinatario(const TListaEntidades &ListaEntidade)
{
    const QString tipo = TipoEmailProcesso(idProcesso);
    for (int i = 0; i < ListaEntidade.Count(); ++i) {
        // The left join keeps an entity that has no address: it comes back as one row with a null
        // EMAIL and still becomes a recipient. No row at all therefore means that the entity does
        // not exist, and it is skipped.
        auto q = NovaConsulta({QStringLiteral("select e.CODIGO_ENTIDADE, e.NOME, nvl(m.TIPO_MAIL, 'PE') TIPO_MAIL, m.EMAIL"),
                           QStringLiteral("  from NOVRA_VEN.ENTIDADE e"),
                           QStringLiteral("  left join NOVRA_VEN.ENTIDADE_EMAIL m on m.ID_ENTIDADE = e.ID_ENTIDADE"),
                           QStringLiteral(" where e.ID_ENTIDADE = :id_entidade"),
                           QStringLiteral(" order by m.ID_ENTIDADE_EMAIL")});
        q->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(numero(ListaEntidade.Objects(i)->idEntidade));
        q->Open();
        if (q->IsEmpty())
            continue;
        TDestinatario d;
        d.SELECIONADO = 1;
        // The code and name are the same on every row of the join, so they are read once from the
        // first row, before the loop moves the cursor.
        d.CODIGO_CLIENTE = q->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->Value();
        d.RAZAO_SOCIAL = q->FieldByName(QStringLiteral("NOME"))->AsString();
        d.ID_ENTIDADE = ListaEntidade.Objects(i)->idEntidade;
        QStringList enderecos;
        while (!q->Eof()) {
            // Only addresses of the process's type are taken. For process 1, rows of type FI, PE
            // and FI with the addresses a, b and c give "a;c". A null EMAIL is passed over so that
            // no empty part gets into the joined text.
            if (!tipo.isEmpty() && q->FieldByName(QStringLiteral("TIPO_MAIL"))->AsString() == tipo
                && !q->FieldByName(QStringLiteral("EMAIL"))->IsNull())
                enderecos << q->FieldByName(QStringLiteral("EMAIL"))->AsString();
            q->Next();
        }
        d.EMAIL = enderecos.join(QLatin1Char(';'));
        Destinatarios.append(d);
    }
}

bool TNotificador::adicionarAnexo(const TAnexo &anexo, double idEntidade)
{
    const QString nome = TextoDoValor(anexo.nomeArquivo);
    // The file name is the key of the list, compared without regard to case and whatever the
    // entity: "Nota.pdf" for one recipient blocks "nota.pdf" for another.
    if (listaAnexos.IndexOf(nome) >= 0) {
        MessageBox(QStringLiteral("ATENÇÃO: O Arquivo \" ") + nome + QStringLiteral("\" já foi anexado. Por favor verifique."), kAtencao,
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    // The entity is written into a copy, which leaves the caller's attachment unchanged.
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos.AddObject(nome, std::move(copia));
    return true;
}

// Removes by the name adicionarAnexo filed it under; an unknown name does nothing. Notification
// lists built earlier keep their own pointer to the attachment.
void TNotificador::removerAnexo(const QString &arquivo)
{
    const int i = listaAnexos.IndexOf(arquivo);
    if (i >= 0)
        listaAnexos.Delete(i);
}

// Builds one notification per selected recipient from the composer's current fields. Subject and
// message are still the raw texts here; notificar replaces the variables for each entity.
TListaNotificacoes TNotificador::alimentarListaNotificacoes()
{
    TListaNotificacoes lista;
    for (const TDestinatario &d : Destinatarios) {
        if (d.SELECIONADO != 1)
            continue;
        auto n = std::make_shared<TNotificacoes>();
        n->assunto = Assunto;
        n->mensagem = Mensagem;
        n->remetente = Remetente;
        n->destinatario = d.EMAIL;
        n->tabela = vTabela;
        n->chave = TextoDoValor(d.ID_ENTIDADE);
        n->nome = d.RAZAO_SOCIAL;
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        // Every notification gets the whole attachment list, including files tied to other
        // entities. The choice by owner is made in notificar.
        for (int i = 0; i < listaAnexos.Count(); ++i)
            n->ListaAnexos.AddObject(listaAnexos.Strings(i), listaAnexos.Objects(i));
        // The entity is looked up by item text, so the caller must have named its entities with
        // the same text that TextoDoValor gives for the id. Otherwise the recipient gets the
        // tagless entity below.
        const int e = ListaEntidades ? ListaEntidades->IndexOf(TextoDoValor(d.ID_ENTIDADE)) : -1;
        if (e >= 0) {
            n->Entidade = ListaEntidades->Objects(e);
        } else {
            // A recipient the caller gave no entity for: its e-mail simply has no variables.
            n->Entidade = std::make_shared<TEntidade>();
            n->Entidade->idEntidade = d.ID_ENTIDADE;
        }
        lista.AddObject(TextoDoValor(n->chave), n);
    }
    return lista;
}

// Checks the list before anything is written and stops at the first problem, with a single warning
// naming the entity. Message, sender, subject and addresses are tested in that order, so an e-mail
// lacking both message and subject is reported for the message. An empty list passes.
bool TNotificador::validarListaDeEmail(const TListaNotificacoes &pListaNotificacoes)
{
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        const TNotificacoes &n = *pListaNotificacoes.Objects(i);
        const QString quem = TextoDoValor(n.chave) + QStringLiteral(" - ") + TextoDoValor(n.nome) + QLatin1Char('!');
        QString falta;
        if (TextoDoValor(n.mensagem).trimmed().isEmpty())
            falta = QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ");
        else if (TextoDoValor(n.remetente).isEmpty())
            falta = QStringLiteral("É Necessário Informar o Remetente para a Entidade: ");
        else if (TextoDoValor(n.assunto).isEmpty())
            falta = QStringLiteral("É Necessário Informar o Assunto para a Entidade: ");
        else if (TextoDoValor(n.destinatario).isEmpty())
            falta = QStringLiteral("É Necessário informar o Email para a Entidade: ");
        else
            for (const QString &endereco : TextoDoValor(n.destinatario).split(QLatin1Char(';')))
                if (!EmailValido(endereco)) {
                    falta = QStringLiteral("Email Inválido para a Entidade: ");
                    break;
                }
        if (!falta.isEmpty()) {
            MessageBox(falta + quem, kAtencao, MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

// Remembers the typed addresses for the entity, so that a later composition for the same type can
// offer them. Enviar calls it after validation and before queueing.
void TNotificador::GravaEmailsEntidade(const TListaNotificacoes &pListaNotificacoes)
{
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        const TNotificacoes &n = *pListaNotificacoes.Objects(i);
        const double idEntidade = numero(n.chave);
        // A notification that carries no process of its own falls back on the composer's.
        const double processo = n.idProcesso.isValid() ? numero(n.idProcesso) : idProcesso;
        const QString tipo = TipoEmailGravacao(processo);
        // The added semicolon only produces one more empty part, which the loop skips. Line breaks
        // are removed because the address text may come from a multi-line field.
        QString enderecos = TextoDoValor(n.destinatario).trimmed() + QLatin1Char(';');
        enderecos.remove(QLatin1Char('\r'));
        enderecos.remove(QLatin1Char('\n'));
        for (const QString &parte : enderecos.split(QLatin1Char(';'))) {
            const QString endereco = parte.trimmed();
            if (endereco.isEmpty())
                continue;
            try {
                // An address counts as known only under the same entity and type, whatever its
                // case; the same address under another type is stored again.
                auto existe = NovaConsulta({QStringLiteral("select count(*) from NOVRA_VEN.ENTIDADE_EMAIL"),
                                        QStringLiteral(" where ID_ENTIDADE = :id_entidade and TIPO_MAIL = :tipo_mail"),
                                        QStringLiteral("   and lower(EMAIL) = lower(:email)")});
                existe->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(idEntidade);
                existe->ParamByName(QStringLiteral("tipo_mail"))->SetAsString(tipo);
                existe->ParamByName(QStringLiteral("email"))->SetAsString(endereco);
                existe->Open();
                if (existe->Fields(0)->AsInteger() > 0)
                    continue;
                // The block commits by itself, so each address is kept even if a later one fails.
                // An address repeated in the list is stored once, since the second check already
                // finds the first insert.
                auto insere = NovaConsulta({QStringLiteral("BEGIN"),
                                        QStringLiteral("  INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)"),
                                        QStringLiteral("  VALUES (NOVRA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :id_entidade, :tipo_mail, :email);"),
                                        QStringLiteral("  COMMIT;"),
                                        QStringLiteral("END;")});
                insere->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(idEntidade);
                insere->ParamByName(QStringLiteral("tipo_mail"))->SetAsString(tipo);
                insere->ParamByName(QStringLiteral("email"))->SetAsString(endereco.toLower());
                insere->ExecSQL();
            } catch (const std::exception &) {
                // An address that cannot be stored is only not remembered; the e-mail still goes.
            }
        }
    }
}

// Writes the queue. Each e-mail goes through the same steps: choose its attachments, replace the
// variables, insert the notification, insert the files. An error is shown, noted in Falhas and
// does not stop the rest. It does no validation, so callers that skip Enviar must pass complete
// notifications.
bool TNotificador::notificar(const TListaNotificacoes &pListaNotificacoes)
{
    Falhas.clear();
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        const TNotificacoes &n = *pListaNotificacoes.Objects(i);
        // A null entity is replaced by an empty one, so the tag and owner lookups below need no
        // further test.
        const std::shared_ptr<TEntidade> entidade = n.Entidade ? n.Entidade : std::make_shared<TEntidade>();
        const QString chave = TextoDoValor(n.chave);

        QList<std::shared_ptr<TAnexo>> anexos;
        QStringList nomes;
        for (int a = 0; a < n.ListaAnexos.Count(); ++a) {
            const std::shared_ptr<TAnexo> anexo = n.ListaAnexos.Objects(a);
            const double dono = numero(anexo->idEntidade);
            // Owner 0 means everyone. With attachments owned by 0, 15 and 20, the e-mail of entity
            // 15 gets the first two.
            if (dono == 0 || dono == numero(entidade->idEntidade)) {
                anexos << anexo;
                nomes << TextoDoValor(anexo->nomeArquivo);
            }
        }
        // The tag is filled only when the entity has it, and it must happen before the texts are
        // replaced below. The tag object belongs to the shared entity, so its previous value is
        // overwritten there too.
        const int lista = entidade->ListaTags.IndexOf(QStringLiteral("<LISTA_ANEXO>"));
        if (lista >= 0)
            entidade->ListaTags.Objects(lista)->valor = nomes.join(QStringLiteral("; "));

        const QString mensagem = SubstituiVariavelMensagem(entidade->ListaTags, TextoDoValor(n.mensagem));
        const QString assunto = SubstituiVariavelMensagem(entidade->ListaTags, TextoDoValor(n.assunto));

        double idNotificacao = 0;
        try {
            // The id is drawn before the insert because the attachment rows need it as their
            // ID_NOTIFICACAO.
            idNotificacao = ProximoSequencial(QStringLiteral("NOVRA.SQ_NOTIFICACAO"));
            // The block commits the notification on its own. A failure in one of its attachments
            // afterwards leaves the e-mail in the queue and only adds a line to Falhas.
            auto q = NovaConsulta({QStringLiteral("BEGIN"),
                               QStringLiteral("  INSERT INTO NOVRA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO,"),
                               QStringLiteral("    TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"),
                               QStringLiteral("  VALUES (:id_notificacao, :id_processo_notificacao, SYSDATE, :usuario_criacao,"),
                               QStringLiteral("    :tipo, :remetente, :destinatario, :assunto, :mensagem, :enviado, :tabela, :chave, :codigo_empresa);"),
                               QStringLiteral("  COMMIT;"),
                               QStringLiteral("END;")});
            q->ParamByName(QStringLiteral("id_notificacao"))->SetAsFloat(idNotificacao);
            q->ParamByName(QStringLiteral("id_processo_notificacao"))->SetAsFloat(numero(n.idProcesso));
            q->ParamByName(QStringLiteral("usuario_criacao"))->SetAsString(UsuarioBanco().trimmed());
            q->ParamByName(QStringLiteral("tipo"))->SetAsString(QStringLiteral("E"));
            q->ParamByName(QStringLiteral("remetente"))->SetAsString(TextoDoValor(n.remetente));
            q->ParamByName(QStringLiteral("destinatario"))->SetAsString(TextoDoValor(n.destinatario));
            q->ParamByName(QStringLiteral("assunto"))->SetAsString(assunto);
            q->ParamByName(QStringLiteral("mensagem"))->SetAsString(mensagem);
            q->ParamByName(QStringLiteral("enviado"))->SetAsInteger(0);
            q->ParamByName(QStringLiteral("tabela"))->SetAsString(TextoDoValor(n.tabela));
            q->ParamByName(QStringLiteral("chave"))->SetAsString(chave);
            q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(numero(n.codigoEmpresa));
            q->ExecSQL();
        } catch (const std::exception &e) {
            MessageBox(QStringLiteral("Erro ao gerar Notificação. Erro: ") + mensagemDe(e), kErro, MB_OK | MB_ICONERROR);
            // The three texts go into a single arg call, which replaces them in one pass: a "%1"
            // inside a name or an error message is not taken for a placeholder.
            Falhas << QStringLiteral("Notificação %1 - %2: %3").arg(chave, TextoDoValor(n.nome), mensagemDe(e));
            // Without its notification row the attachments would have nothing to refer to, so they
            // are skipped.
            continue;
        }

        for (const std::shared_ptr<TAnexo> &anexo : anexos) {
            try {
                QFile arquivo(TextoDoValor(anexo->caminhoArquivo));
                // The file is read only now, not when it was attached, so one moved or deleted
                // since then fails here. The throw sends that case through the same handler as a
                // database error.
                if (!arquivo.open(QIODevice::ReadOnly))
                    throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo.fileName(), arquivo.errorString()));
                const QByteArray conteudo = arquivo.readAll();
                auto q = NovaConsulta({QStringLiteral("INSERT INTO novra.notificacao_anexo (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)"),
                                   QStringLiteral("VALUES (NOVRA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :id_notificacao, :anexo, :nome_arquivo)")});
                q->ParamByName(QStringLiteral("id_notificacao"))->SetAsFloat(idNotificacao);
                q->ParamByName(QStringLiteral("anexo"))->SetAsBlob(conteudo);
                q->ParamByName(QStringLiteral("nome_arquivo"))->SetAsString(TextoDoValor(anexo->nomeArquivo));
                q->ExecSQL();
            } catch (const std::exception &e) {
                MessageBox(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + mensagemDe(e), kErro, MB_OK | MB_ICONERROR);
                Falhas << QStringLiteral("Anexo %1 da notificação %2 - %3: %4").arg(TextoDoValor(anexo->nomeArquivo), chave, TextoDoValor(n.nome), mensagemDe(e));
            }
        }
    }
    return Falhas.isEmpty();
}

// Runs the whole send: confirmation, reading the fields, checks and queueing. The result only
// tells the screen whether to close, not that everything was queued; Falhas holds what notificar
// could not write.
bool TNotificador::Enviar()
{
    if (MessageBox(QStringLiteral("Deseja Enviar as Notificações?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Must come before the selection is tested: in the screen this call replaces Destinatarios
    // with what the user ticked and typed. Without a screen it does nothing and the members are
    // used as they were set.
    LeCamposTela();
    bool algum = false;
    for (const TDestinatario &d : Destinatarios)
        algum = algum || d.SELECIONADO == 1;
    if (!algum) {
        MessageBox(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."), kAtencao, MB_OK | MB_ICONWARNING);
        return false;
    }
    try {
        const TListaNotificacoes lista = alimentarListaNotificacoes();
        if (validarListaDeEmail(lista)) {
            GravaEmailsEntidade(lista);
            if (notificar(lista))
                MessageBox(QStringLiteral("Notificações Geradas com Sucesso!"), kAtencao, MB_OK | MB_ICONWARNING);
        }
        return true;
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Erro: ") + mensagemDe(e), kAtencao, MB_OK | MB_ICONWARNING);
        return false;
    }
}

// Replaces the tags one after the other in list order, ignoring case, so a value may itself
// contain a later tag: with <A> = "x <B>" and <B> = "y", the text "<A>" ends as "x y". Unknown
// variables stay in the text as written.
QString TNotificador::SubstituiVariavelMensagem(const TListaNomeada<TTag> &ListaTags, const QString &mensagemOriginal)
{
    QString out = mensagemOriginal;
    for (int i = 0; i < ListaTags.Count(); ++i) {
        const TTag &tag = *ListaTags.Objects(i);
        const QString variavel = TextoDoValor(tag.variavel);
        // An empty search text would make QString::replace insert the value around every
        // character.
        if (!variavel.isEmpty())
            out.replace(variavel, TextoDoValor(tag.valor), Qt::CaseInsensitive);
    }
    return out;
}

// Gives -1 for a path that is missing or is not a regular file, which keeps it apart from an empty
// file, whose size is 0.
qint64 TNotificador::TamanhoArquivoBytes(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return info.exists() && info.isFile() ? info.size() : -1;
}

// Picks the unit by strict comparison, so an exact boundary stays in the smaller unit: 1048576
// bytes give "1024 Kb", while 1572864 bytes give 1.5 with the configured decimal separator and "
// Mb".
QString TNotificador::getTamanhoArquivoFormatado(const QString &Caminho)
{
    const double tamanho = double(TamanhoArquivoBytes(Caminho));
    if (tamanho > 1073741824.0)
        return formato(tamanho / 1073741824.0, QStringLiteral(" Gb"));
    if (tamanho > 1048576.0)
        return formato(tamanho / 1048576.0, QStringLiteral(" Mb"));
    if (tamanho <= 1024.0)
        return formato(tamanho, QStringLiteral(" bytes"));
    return formato(tamanho / 1024.0, QStringLiteral(" Kb"));
}
