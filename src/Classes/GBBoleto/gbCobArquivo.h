#pragma once
// The remittance and return file engine shared by the bank modules: fixed-width lines written
// field by field in position order, fields read back by position with the line number in every
// error, and the CNAB 400 frame (header, one detail per title, trailer) that each bank fills
// with its own fields.
#include "Classes/GBBoleto/gbCobModulo.h"

#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

namespace gbcob {

// Money as whole cents in n digits, zero-filled; a value that does not fit is refused.
QString Centavos(Currency valor, int n);
// Dates as "ddmmyy" or "ddmmyyyy"; an unset date gives zeros.
QString Data6(const QDate &data);
QString Data8(const QDate &data);
// Inscription codes of the CNAB 400 layouts: "01" person, "02" company, "03" other.
QString Inscricao400(TTipoInscricao tipo);
// Payer address as the layouts carry it: street, number and complement in one field.
QString EnderecoLinha(const TgbEndereco &e);
// Postal code left-aligned, zero-filled on the right.
QString CepLinha(const TgbEndereco &e);

// One fixed-width line, written field after field; a field that does not start where the
// previous one ended, or whose text is not exactly its width, is a layout error of the module.
class LinhaCnab {
public:
    explicit LinhaCnab(int tamanho) : m_tamanho(tamanho) { m_texto.reserve(tamanho); }
    LinhaCnab &operator()(int inicio, int fim, const QString &texto);
    QString Texto() const;

private:
    int m_tamanho;
    QString m_texto;
};

// One line of a return file, read by positions (1-based, inclusive). Every error names the line.
class LeituraCnab {
public:
    LeituraCnab(QLatin1StringView linha, int numero) : m_linha(linha), m_numero(numero) {}
    int Numero() const { return m_numero; }
    QLatin1StringView Bruto(int inicio, int fim) const
    {
        // Every field of a checked line lies inside it; only a short line needs mid's clamping.
        if (inicio >= 1 && fim >= inicio && fim <= m_linha.size())
            return QLatin1StringView(m_linha.data() + (inicio - 1), fim - inicio + 1);
        return m_linha.mid(inicio - 1, fim - inicio + 1);
    }
    QChar Caractere(int posicao) const { return m_linha.at(posicao - 1); }
    QString Texto(int inicio, int fim) const { return QString(Aparado(Bruto(inicio, fim))); }  // without surrounding blanks
    qint64 Inteiro(int inicio, int fim, bool aparar = false) const
    {
        QLatin1StringView campo = Bruto(inicio, fim);
        if (aparar)
            campo = Aparado(campo);
        qint64 valor = 0;
        const char *c = campo.data(), *fimCampo = c + campo.size();
        if (c == fimCampo)
            ErroInteiro(inicio, fim);
        for (; c < fimCampo; ++c) {
            if (*c < '0' || *c > '9')
                ErroInteiro(inicio, fim);
            valor = valor * 10 + (*c - '0');
        }
        return valor;
    }
    Currency Valor(int inicio, int fim, bool aparar = false) const { return Inteiro(inicio, fim, aparar) / 100.0; }  // cents to money
    // "ddmmyy" (19yy above 69, else 20yy) or "ddmmyyyy"; zeros or blanks are an unset date.
    QDate Data(int inicio, int fim) const;
    [[noreturn]] void Erro(const QString &mensagem) const;

private:
    // The field without the blanks and control characters around it, as trimmed() takes them.
    static QLatin1StringView Aparado(QLatin1StringView campo)
    {
        const char *a = campo.data(), *b = a + campo.size();
        const auto branco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (a < b && branco(*a))
            ++a;
        while (b > a && branco(b[-1]))
            --b;
        return QLatin1StringView(a, b - a);
    }
    [[noreturn]] void ErroInteiro(int inicio, int fim) const;
    QLatin1StringView m_linha;
    int m_numero;
};

// The lines of a return file as read, with their numbers.
struct ArquivoRetorno {
    const TgbLinhasRetorno &linhas;
    int tamanho;  // the layout's line width
    LeituraCnab Linha(int indice) const { return LeituraCnab(linhas.at(indice), indice + 1); }
    // Every line of the layout's width; the last one the trailer of the given record type.
    void ConferirTamanhos() const;
};

// What a return reader hands to the file set when the whole file has been read: nothing of a
// file that fails half-way reaches the titles.
struct ResultadoRetorno {
    std::vector<std::unique_ptr<TgbTitulo>> titulos;  // made by the reader, with no owner
    QStringList ignorados;
    QDateTime dataArquivo;
    int numeroArquivo = 0;
    void Aplicar(TgbCobranca &ACobranca, TLayoutArquivo layout);
};

// A CNAB 400 remittance: the header, one detail per title numbered from 2, and the trailer.
bool GerarRemessa400(TgbCobranca &ACobranca, QStringList &Remessa, const std::function<QString()> &cabecalho,
                     const std::function<QString(const TgbTitulo &, int)> &detalhe);

// A CNAB 400 return: every line 400 wide, the trailer "9" numbered with the line count, each
// detail "1" read into a title of its own (the header's fields set first), other known record
// types passed over and named; an unknown record type refuses the file.
void LerRetorno400(const TgbLinhasRetorno &Retorno, ResultadoRetorno &resultado,
                   const std::function<void(TgbTitulo &)> &inicial,
                   const std::function<void(const LeituraCnab &, TgbTitulo &)> &detalhe);

// The beneficiary parts of a return's titles: consecutive details with the same bytes at the
// beneficiary's positions (one account's lines) share one part; other bytes make a new one.
class CedentesRetorno {
public:
    CedentesRetorno(int inicio, int fim) : m_inicio(inicio), m_fim(fim) {}
    // Gives t the line's beneficiary part; preencher fills a new one from the line.
    void Ler(const LeituraCnab &linha, TgbTitulo &t, const std::function<void(TgbCedente &)> &preencher);

private:
    int m_inicio, m_fim;
    QLatin1StringView m_chave;  // the last new part's bytes, a view of its line
    TgbParte<TgbCedente> m_parte;
};

// The command code of a remittance title, from its bank's table; a command that has no code
// refuses the remittance.
QString CodigoComando(const TgbTitulo &ATitulo, const QHash<int, QString> &tabela);

// The file header fields of the CNAB 400 return date: "ddmmyy" at the given positions.
QDateTime DataArquivo400(const LeituraCnab &cabecalho, int inicio);

// The CNAB 400 layout of Itaú (bank 341), which bank 653 uses unchanged apart from its code and name.
class TgbLeiauteItau400 : public TgbBanco {
public:
    bool GerarRemessa(TgbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TgbCobranca &ACobranca, const TgbLinhasRetorno &Retorno) const override;
};

}  // namespace gbcob
