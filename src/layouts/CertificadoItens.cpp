/*
 * Prints the item lines and the observation of a note on one running line counter. Itens moves
 * through the query, adds up the page's weight and quantity, and calls Quebra before a row that
 * finds the area full. Quebra prints the page's block, starts a sheet and resets the counter and
 * totals. The observation methods go on from the line that Itens left, and the closing block of
 * the last page is left to the caller.
 */
#include "layouts/CertificadoItens.h"

#include "db/Query.h"
#include "layouts/ExecucaoTexto.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA_Controles.h"

namespace certificado {

QString TextoDigitado(const QString &memo)
{
    QString t = memo;
    // Goes through plain line feeds first; replacing them directly would turn an existing CR LF
    // into CR CR LF.
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString Corta(QString &texto, int largura, QChar preenche)
{
    // Shortens the caller's string: with width 3 and '*', "ABCDE" gives "ABC" and then "DE*". The
    // width must be above 0, or a loop that runs until the text is empty does not end.
    QString parte = texto.left(largura);
    texto.remove(0, largura);
    if (!preenche.isNull() && parte.size() < largura)
        parte += Replica(preenche, largura - int(parte.size()));
    return parte;
}

// Keeps a reference to the page, not a copy, so the page must outlive the run.
Folha::Folha(Form *F, const AreaItens &pagina)
    : F(F), Q(F->Q_Relatorio), R(F->RDprint1), pagina(pagina), contexto{F, {}, {}}, linha(pagina.primeira)
{
    Q->First();
    auto campo = [this](const char *nome) { return Q->FieldByName(QString::fromLatin1(nome))->AsString(); };
    consignatario = campo("CONSIGNATARIO");
    destino = campo("DESTINO");
    contexto.remetente = campo("REMETENTE");
    contexto.embarcador = campo("EMBARCADOR");
}

void Folha::Imp(int l, int coluna, const QString &texto, TFonteSet fonte) { R->ImpF(l, coluna, texto, fonte); }

void Folha::Quebra(const Continua &c, const Fechamento &rodape)
{
    // No total is carried over: the foot of a sheet that goes on is its block and "CONTINUA...".
    auto pe = [&](int) {
        if (rodape)
            rodape(*this);
        else
            Fecha();
        // Worked out after the block has run, as a block may move the current line: from 40 with
        // an advance of 2, LinhaAtual prints on 42.
        const int l = c.onde == Continua::UltimoItem ? ultimoItem : c.onde == Continua::AbaixoUltimoItem ? ultimoItem + 1 : linha;
        if (c.onde != Continua::Nenhum)
            Imp(l, c.coluna, QStringLiteral("CONTINUA..."), c.fonte);
    };
    layout::QuebraDeFolha(R, {}, {pe, {}}).quebra(linha, 0);
    linha = pagina.primeira;
    // A page of observation lines alone shows its own totals, not the page's before it.
    quantidade = peso = 0;
    if (pagina.zeraTotaisDoForm)
        F->Total_Quantidade = F->Total_Peso = 0;
}

void Folha::Itens(const std::function<void()> &aposItem)
{
    const ColunasItem &c = pagina.item;
    while (!Q->Eof()) {
        // Tested before a row prints, so an area filled by the last row gets no extra sheet. Next
        // has already run, so the block printed at this break reads the columns of the following
        // page's first row. Cheia tests for equality: whatever moves the line has to check it
        // before each step.
        if (Cheia())
            Quebra(pagina.continua);
        QString descricao = Q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        if (c.tamanhoDescricao > 0)
            descricao = descricao.left(c.tamanhoDescricao);
        const double p = Q->FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double q = Q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        if (c.produtoSif)
            Imp(linha, c.produtoSif, Q->FieldByName(QStringLiteral("CODIGO_PRODUTO_SIF"))->AsString(), c.fonte);
        Imp(linha, c.descricao, descricao, c.fonteDescricao);
        Imp(linha, c.peso, PesoFormatado(p, c.larguraPeso), c.fonte);
        Imp(linha, c.quantidade, QuantidadeFormatada(q, c.larguraQuantidade), c.fonte);
        Imp(linha, c.volume, Q->FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(), c.fonte);
        quantidade += q;
        peso += p;
        Q->Next();
        ultimoItem = linha;
        ++linha;
        if (aposItem)
            aposItem();
        // What the form's blocks and shared methods read.
        F->Consignatario_Ini = consignatario;
        F->Destino_Ini = destino;
        F->Total_Quantidade = quantidade;
        F->Total_Peso = peso;
        F->VerificaDiversos();
    }
}

void Folha::Observacao(const Repetida &fechamento, const Continua &quebraFechamento, int largura, int pecas, int coluna, TFonteSet fonte,
                       const Continua &quebraPrimeira, const Continua &quebraDemais)
{
    QString texto = TextoDigitado(F->Memo1->Text());
    if (!texto.isEmpty() || !Cheia()) {
        if (Cheia())
            Quebra(quebraFechamento);
        if (linha != pagina.primeira) {
            Imp(linha, fechamento.coluna, Replica(fechamento.caractere, fechamento.quantidade), fechamento.fonte);
            ++linha;
        }
    }
    // Every typed character within the pieces prints, a single one too.
    const int n = int(texto.trimmed().size());
    // With a width of 50, a memo of 120 characters prints three pieces and one of 100 prints two.
    // What lies beyond `pecas` pieces is not printed.
    for (int k = 0; k < pecas; ++k) {
        const QString peca = Corta(texto, largura);
        if (n <= k * largura)
            break;
        if (Cheia())
            Quebra(k == 0 ? quebraPrimeira : quebraDemais);
        Imp(linha, coluna, F->RemoveChar(peca.trimmed()), fonte);
        ++linha;
    }
}

void Folha::ObservacaoPreenchida(int coluna, int largura, const Continua &quebra, const Continua *antes)
{
    const QString memo = F->Memo1->Text();
    if (antes && !memo.isEmpty() && Cheia())
        Quebra(*antes);
    QString texto = JuntaLinhas(memo);
    // The prefix counts in the width: at 10, a joined text "FRAGIL123" prints as "OBS: FRAGI" and
    // "L123******".
    if (!texto.isEmpty())
        texto.prepend(QStringLiteral("OBS: "));
    while (!texto.isEmpty()) {
        if (Cheia())
            Quebra(quebra);
        Imp(linha++, coluna, Corta(texto, largura, QLatin1Char('*')));
    }
    // Leaves the area full, so the caller has only the closing block to print.
    while (!Cheia())
        Imp(linha++, coluna, Replica(QLatin1Char('*'), largura));
}

}  // namespace certificado
